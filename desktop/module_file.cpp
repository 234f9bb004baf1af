/*
 * Checks the odds window's shared library before anything of it is loaded. findOddsModule tries
 * borvantia_odds.so in each folder in order. lookAtModule opens only a regular file and maps it,
 * then matches its ELF identity, byte order and machine against /proc/self/exe and bounds-checks
 * every header against the file's length. It then copies out a named section's text, parses its
 * key=value lines and compares version, interface and build with the game's own. Only a file that
 * passes every step is loaded through QLibrary and its maker resolved. Otherwise the first problem
 * other than a missing file becomes the Italian message.
 */
#include "desktop/module_file.h"

#include <QFile>
#include <QLibrary>

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "session/odds_door.h"

namespace borvantia {

namespace {

// The ELF identity and machine of this program itself, to compare with.
bool ownIdentity(unsigned char *ident, uint16_t &machine)
{
    // Reads the ident bytes, then e_type and e_machine, the two 16-bit fields that follow it in
    // every ELF header.
    QFile self(QStringLiteral("/proc/self/exe"));
    char head[EI_NIDENT + 2 * sizeof(uint16_t)] = {};
    if (!self.open(QIODevice::ReadOnly) || self.read(head, sizeof head) != static_cast<qint64>(sizeof head))
        return false;
    std::memcpy(ident, head, EI_NIDENT);
    // e_machine sits after e_type, at offset EI_NIDENT + 2.
    std::memcpy(&machine, head + EI_NIDENT + sizeof(uint16_t), sizeof machine);
    return true;
}

// True when [offset, offset + size) lies inside a file of `length` bytes.
bool inside(uint64_t offset, uint64_t size, uint64_t length) { return offset <= length && size <= length - offset; }

// The headers checked against the file's length; the door section's bytes
// copied out when the file is whole and has one.
template <typename Ehdr, typename Phdr, typename Shdr>
ModuleFile checkHeaders(const uchar *data, uint64_t length, QByteArray &door)
{
    // Each test comes before the bytes it guards are read. memcpy into local structs keeps the
    // reads free of alignment demands on the mapping.
    if (length < sizeof(Ehdr))
        return ModuleFile::CutShort;
    Ehdr e;
    std::memcpy(&e, data, sizeof e);
    if (e.e_type != ET_DYN)
        return ModuleFile::Foreign;
    if (e.e_phnum > 0 && e.e_phentsize != sizeof(Phdr))
        return ModuleFile::Foreign;
    if (e.e_shnum > 0 && e.e_shentsize != sizeof(Shdr))
        return ModuleFile::Foreign;
    // inside tests size against length - offset only after offset <= length, so nothing wraps. For
    // example, length 100, offset 90 and size 20 fails 20 <= 10 and gives CutShort.
    if (!inside(e.e_phoff, uint64_t{e.e_phnum} * sizeof(Phdr), length))
        return ModuleFile::CutShort;
    for (unsigned i = 0; i < e.e_phnum; ++i) {
        Phdr p;
        std::memcpy(&p, data + e.e_phoff + i * sizeof(Phdr), sizeof p);
        if (!inside(p.p_offset, p.p_filesz, length))
            return ModuleFile::CutShort;
    }
    if (!inside(e.e_shoff, uint64_t{e.e_shnum} * sizeof(Shdr), length))
        return ModuleFile::CutShort;
    auto section = [&](unsigned i) {
        Shdr sh;
        std::memcpy(&sh, data + e.e_shoff + i * sizeof(Shdr), sizeof sh);
        return sh;
    };
    for (unsigned i = 0; i < e.e_shnum; ++i) {
        const Shdr sh = section(i);
        // SHT_NOBITS sections, such as zero-filled data, take no bytes in the file, so their
        // offsets are not checked.
        if (sh.sh_type != SHT_NOBITS && !inside(sh.sh_offset, sh.sh_size, length))
            return ModuleFile::CutShort;
    }
    // The door: the section of that name, found through the section names.
    if (e.e_shstrndx != SHN_UNDEF && e.e_shstrndx < e.e_shnum) {
        // Its bounds were already checked in the loop above, since e_shstrndx < e_shnum.
        const Shdr names = section(e.e_shstrndx);
        // The terminating zero is part of the match, so a longer name that merely starts with the
        // door's name is not taken.
        const auto wanted = static_cast<uint64_t>(sizeof kOddsDoorSection);  // with its terminating zero
        // If the names section is not a string table, the loop does not run and no door is found.
        for (unsigned i = 0; i < e.e_shnum && names.sh_type == SHT_STRTAB; ++i) {
            const Shdr sh = section(i);
            if (sh.sh_type != SHT_PROGBITS || !inside(sh.sh_name, wanted, names.sh_size))
                continue;
            if (std::memcmp(data + names.sh_offset + sh.sh_name, kOddsDoorSection, wanted) != 0)
                continue;
            // Capped at kOddsDoorSize; the section's own bytes were already proven inside the
            // file.
            const uint64_t size = std::min<uint64_t>(sh.sh_size, kOddsDoorSize);
            door = QByteArray(reinterpret_cast<const char *>(data + sh.sh_offset), static_cast<qsizetype>(size));
            break;
        }
    }
    // Usable even without a door. The empty bytes then parse as not present, and compareDoors
    // turns that into Foreign.
    return ModuleFile::Usable;
}

// A file open for reading and mapped, closed and unmapped when it goes.
struct MappedFile {
    // The destructor undoes only what succeeded: -1 and MAP_FAILED mark the steps not reached.
    int fd = -1;
    void *data = MAP_FAILED;
    uint64_t size = 0;
    ~MappedFile()
    {
        if (data != MAP_FAILED)
            ::munmap(data, size);
        if (fd >= 0)
            ::close(fd);
    }
};

ModuleFile kindOf(const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return ModuleFile::Folder;
    if (S_ISFIFO(st.st_mode))
        return ModuleFile::Pipe;
    if (!S_ISREG(st.st_mode))
        return ModuleFile::Special;
    return ModuleFile::Usable;
}

// ENOTDIR arises when a part of the path is not a folder, and it is reported like a missing file.
ModuleFile failedLookup(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ModuleFile::Missing;
    case ELOOP:
        return ModuleFile::LinkLoop;
    default:
        return ModuleFile::Unreadable;
    }
}

// What is at `path`: only a regular file is opened, and without blocking, so
// that a pipe put in its place cannot hold the game.
ModuleFile openRegularFile(const QString &path, MappedFile &file)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // stat follows symbolic links, so a loop of links shows up here as ELOOP.
    if (::stat(name.constData(), &st) != 0)
        return failedLookup(errno);
    if (const ModuleFile kind = kindOf(st); kind != ModuleFile::Usable)
        return kind;
    // O_NONBLOCK keeps a FIFO swapped in after the stat from blocking the open.
    file.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0)
        return failedLookup(errno);
    // What was opened, should the name have been given to something else meanwhile.
    if (::fstat(file.fd, &st) != 0)
        return ModuleFile::Unreadable;
    // The descriptor is checked again because the name may now point at something else.
    if (const ModuleFile kind = kindOf(st); kind != ModuleFile::Usable)
        return kind;
    // An empty file is reported before mmap, which does not accept a zero length.
    if (st.st_size == 0)
        return ModuleFile::Empty;
    file.size = static_cast<uint64_t>(st.st_size);
    file.data = ::mmap(nullptr, file.size, PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (file.data == MAP_FAILED)
        return ModuleFile::Unreadable;
    return ModuleFile::Usable;
}

// The file and, for a whole shared object of this machine, its door's bytes.
ModuleFile inspect(const QString &path, QByteArray &door)
{
    // The mapping goes with this function, so checkHeaders copies the door's bytes out.
    MappedFile file;
    if (const ModuleFile opened = openRegularFile(path, file); opened != ModuleFile::Usable)
        return opened;
    const auto *data = static_cast<const uchar *>(file.data);
    const uint64_t size = file.size;
    static const unsigned char magic[SELFMAG + 1] = ELFMAG;
    // A file shorter than the magic is compared only over its length. For example, 2 matching
    // bytes pass here and end as CutShort just below.
    if (std::memcmp(data, magic, std::min<uint64_t>(size, SELFMAG)) != 0)
        return ModuleFile::Foreign;
    // Enough for the ident plus e_type and e_machine, the fields read before the full header
    // check.
    if (size < EI_NIDENT + 2 * sizeof(uint16_t))
        return ModuleFile::CutShort;

    unsigned char own[EI_NIDENT] = {};
    uint16_t ownMachine = 0;
    // If the program's own header cannot be read, no module is accepted.
    if (!ownIdentity(own, ownMachine))
        return ModuleFile::Foreign;
    uint16_t machine = 0;
    std::memcpy(&machine, data + EI_NIDENT + sizeof(uint16_t), sizeof machine);
    if (data[EI_CLASS] != own[EI_CLASS] || data[EI_DATA] != own[EI_DATA] || machine != ownMachine)
        return ModuleFile::Foreign;
    // The class already equals the program's own, so only that layout is ever parsed.
    return data[EI_CLASS] == ELFCLASS64 ? checkHeaders<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(data, size, door)
                                        : checkHeaders<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(data, size, door);
}

OddsDoor parseDoor(const QByteArray &bytes)
{
    OddsDoor door;
    // The text stops at the first zero byte, or takes the whole buffer if there is none.
    const QByteArray text = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != "borvantia-odds")
        return door;
    door.present = true;
    // The marker line has no '=' and is skipped. A repeated key keeps its last value, and a
    // non-numeric interface becomes 0.
    for (const QByteArray &line : lines) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1));
        if (key == "version")
            door.version = value;
        else if (key == "interface")
            door.interfaceVersion = value.toInt();
        else if (key == "build")
            door.build = value;
    }
    return door;
}

// Where the door's contents are shown in a message, control characters made harmless.
QString shown(const QString &text)
{
    // Cut to 40 characters, with control characters replaced, before any of it goes into a message
    // box.
    QString out = text.left(40);
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return out;
}

QString buildName(const QString &build)
{
    if (build == QLatin1String("plain"))
        return QStringLiteral("normale");
    if (build == QLatin1String("sanitized"))
        return QStringLiteral("con AddressSanitizer e UndefinedBehaviorSanitizer");
    return QStringLiteral("«%1»").arg(shown(build));
}

// Presence is checked first, then version and interface together, then build, so the message names
// the first difference.
ModuleFile compareDoors(const OddsDoor &module, const OddsDoor &game)
{
    if (!module.present)
        return ModuleFile::Foreign;
    if (module.version != game.version || module.interfaceVersion != game.interfaceVersion)
        return ModuleFile::OtherVersion;
    if (module.build != game.build)
        return ModuleFile::OtherBuild;
    return ModuleFile::Usable;
}

}  // namespace

OddsDoor gameOddsDoor()
{
    // The game's own door is built into the program and parsed by the same code as a module's.
    static const char text[] = BORVANTIA_ODDS_DOOR_TEXT;
    return parseDoor(QByteArray(text));
}

ModuleLook lookAtModule(const QString &path)
{
    QByteArray doorBytes;
    ModuleLook look;
    look.file = inspect(path, doorBytes);
    if (look.file != ModuleFile::Usable)
        return look;
    // The door is parsed only from a file that passed every check; otherwise look.door stays
    // default.
    look.door = parseDoor(doorBytes);
    look.file = compareDoors(look.door, gameOddsDoor());
    return look;
}

namespace {

// Missing and Usable fall through to the final message; findOddsModule passes Usable only after a
// failed load, and then as Foreign.
QString moduleProblem(ModuleFile problem, const QString &path, const OddsDoor &door)
{
    const QString opening = QStringLiteral("La finestra \"Probabilità e statistiche\" non si può aprire:\r");
    const OddsDoor game = gameOddsDoor();
    switch (problem) {
    case ModuleFile::Empty:
        return opening + QStringLiteral("il suo modulo %1 è vuoto.").arg(path);
    case ModuleFile::CutShort:
        return opening + QStringLiteral("il suo modulo %1 è troncato (un aggiornamento interrotto?).").arg(path);
    case ModuleFile::Foreign:
        return opening + QStringLiteral("il file %1 non è un modulo di questo gioco.").arg(path);
    case ModuleFile::Folder:
        return opening + QStringLiteral("al posto del suo modulo %1 c'è una cartella.").arg(path);
    case ModuleFile::Pipe:
        return opening + QStringLiteral("al posto del suo modulo %1 c'è una pipe (FIFO).").arg(path);
    case ModuleFile::Special:
        return opening
               + QStringLiteral("al posto del suo modulo %1 c'è un file speciale (un dispositivo o un socket).").arg(path);
    case ModuleFile::Unreadable:
        return opening + QStringLiteral("il suo modulo %1 non si può leggere.").arg(path);
    case ModuleFile::LinkLoop:
        return opening
               + QStringLiteral("il suo modulo %1 è un collegamento simbolico che rimanda a se stesso "
                                "(un giro di collegamenti).")
                     .arg(path);
    case ModuleFile::OtherVersion:
        return opening
               + QStringLiteral("il suo modulo %1 è di un'altra versione del gioco (%2, interfaccia %3; "
                                "il gioco è la %4, interfaccia %5).")
                     .arg(path, shown(door.version))
                     .arg(door.interfaceVersion)
                     .arg(game.version)
                     .arg(game.interfaceVersion);
    case ModuleFile::OtherBuild:
        return opening
               + QStringLiteral("il suo modulo %1 è di un'altra build del gioco (%2; il gioco è %3).")
                     .arg(path, buildName(door.build), buildName(game.build));
    case ModuleFile::Missing:
    case ModuleFile::Usable:
        break;
    }
    return opening + QStringLiteral("manca il suo modulo borvantia_odds.so.");
}

}  // namespace

OddsModule findOddsModule(const QStringList &folders)
{
    QString problem;
    for (const QString &folder : folders) {
        const QString path = folder + QStringLiteral("/borvantia_odds.so");
        const auto [looked, door] = lookAtModule(path);
        ModuleFile file = looked;
        if (file == ModuleFile::Usable) {
            // QLibrary's destructor does not unload the library, so the resolved maker stays
            // callable after module goes.
            QLibrary module(path);
            if (const QFunctionPointer make = module.resolve(kMakeOddsWindow))
                return {reinterpret_cast<MakeOddsWindow>(make), {}};
            // A file that passed every check but fails to load or to export the maker is reported
            // as Foreign.
            file = ModuleFile::Foreign;  // a module with our door that does not load or lacks the maker
        }
        // Only the first folder's problem is kept; missing files say nothing unless every folder
        // lacks the module.
        if (file != ModuleFile::Missing && problem.isEmpty())
            problem = moduleProblem(file, path, door);
    }
    return {nullptr, problem.isEmpty() ? moduleProblem(ModuleFile::Missing, {}, {}) : problem};
}

}  // namespace borvantia
