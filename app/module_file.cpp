/*
 * Checks an ELF shared object before it is loaded, and finds the odds window's maker.
 * checkModuleFile maps the file read-only and compares its identity bytes and machine with those
 * of the running executable. checkHeaders then walks the program and section header tables,
 * checking that each entry lies within the file's length. findOddsModule tries each folder in turn
 * and resolves the maker from the first usable file; otherwise it builds an Italian message from
 * the first problem it met.
 */
#include "app/module_file.h"

#include <QFile>
#include <QLibrary>

#include <elf.h>

#include <cstring>

namespace borvantia {

namespace {

// The ELF identity and machine of this program itself, to compare with.
bool ownIdentity(unsigned char *ident, uint16_t &machine)
{
    QFile self(QStringLiteral("/proc/self/exe"));
    // Room for the identification bytes, e_type and e_machine; e_machine is the second 16-bit
    // field after the identification.
    char head[EI_NIDENT + 2 * sizeof(uint16_t)] = {};
    if (!self.open(QIODevice::ReadOnly) || self.read(head, sizeof head) != static_cast<qint64>(sizeof head))
        return false;
    std::memcpy(ident, head, EI_NIDENT);
    std::memcpy(&machine, head + EI_NIDENT + sizeof(uint16_t), sizeof machine);
    return true;
}

// True when [offset, offset + size) lies inside a file of `length` bytes.
bool inside(uint64_t offset, uint64_t size, uint64_t length) { return offset <= length && size <= length - offset; }

template <typename Ehdr, typename Phdr, typename Shdr>
ModuleFile checkHeaders(const uchar *data, uint64_t length)
{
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
    // The product is widened to 64 bits, so a large e_phnum cannot wrap. For example, 13 headers
    // of 56 bytes at offset 64 need a file of at least 792 bytes.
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
    for (unsigned i = 0; i < e.e_shnum; ++i) {
        Shdr sh;
        std::memcpy(&sh, data + e.e_shoff + i * sizeof(Shdr), sizeof sh);
        // SHT_NOBITS sections take no bytes in the file, so their offset and size are not checked.
        if (sh.sh_type != SHT_NOBITS && !inside(sh.sh_offset, sh.sh_size, length))
            return ModuleFile::CutShort;
    }
    return ModuleFile::Usable;
}

}  // namespace

ModuleFile checkModuleFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return ModuleFile::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ModuleFile::Foreign;
    const qint64 length = file.size();
    if (length == 0)
        return ModuleFile::Empty;
    const uchar *data = file.map(0, length);
    if (!data)
        return ModuleFile::Foreign;
    const auto size = static_cast<uint64_t>(length);
    static const unsigned char magic[SELFMAG + 1] = ELFMAG;
    // A file shorter than the magic compares only its own bytes, so a matching short prefix
    // reaches the CutShort check below.
    if (std::memcmp(data, magic, std::min<uint64_t>(size, SELFMAG)) != 0)
        return ModuleFile::Foreign;
    if (size < EI_NIDENT + 2 * sizeof(uint16_t))
        return ModuleFile::CutShort;

    unsigned char own[EI_NIDENT] = {};
    uint16_t ownMachine = 0;
    if (!ownIdentity(own, ownMachine))
        return ModuleFile::Foreign;
    uint16_t machine = 0;
    std::memcpy(&machine, data + EI_NIDENT + sizeof(uint16_t), sizeof machine);
    // A module built for another word size, byte order or machine is reported as foreign before
    // any of its headers are parsed.
    if (data[EI_CLASS] != own[EI_CLASS] || data[EI_DATA] != own[EI_DATA] || machine != ownMachine)
        return ModuleFile::Foreign;
    // The class already matches the program's own, so anything that is not 64-bit is read with the
    // 32-bit layouts.
    return data[EI_CLASS] == ELFCLASS64 ? checkHeaders<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(data, size)
                                        : checkHeaders<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(data, size);
}

namespace {

QString moduleProblem(ModuleFile problem, const QString &path)
{
    const QString opening = QStringLiteral("La finestra \"Probabilità e statistiche\" non si può aprire:\r");
    switch (problem) {
    case ModuleFile::Empty:
        return opening + QStringLiteral("il suo modulo %1 è vuoto.").arg(path);
    case ModuleFile::CutShort:
        return opening + QStringLiteral("il suo modulo %1 è troncato (un aggiornamento interrotto?).").arg(path);
    case ModuleFile::Foreign:
        return opening + QStringLiteral("il file %1 non è un modulo di questo gioco.").arg(path);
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
        const ModuleFile file = checkModuleFile(path);
        if (file == ModuleFile::Usable) {
            QLibrary module(path);
            if (const QFunctionPointer make = module.resolve(kMakeOddsWindow))
                return {reinterpret_cast<MakeOddsWindow>(make), {}};
        }
        // A whole file that does not load or lacks the maker is not ours.
        if (file != ModuleFile::Missing && problem.isEmpty())
            problem = moduleProblem(file == ModuleFile::Usable ? ModuleFile::Foreign : file, path);
    }
    return {nullptr, problem.isEmpty() ? moduleProblem(ModuleFile::Missing, {}) : problem};
}

}  // namespace borvantia
