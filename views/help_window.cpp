// "Come si gioca": the rules of the game, read on screen or by a screen reader.

#include "views/help_window.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLocale>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/game_state.h"
#include "core/rule_constants.h"
#include "business/bank_rules.h"
#include "business/catalogue.h"
#include "persistence/player_file.h"
#include "persistence/slot_files.h"
#include "slot/paytable.h"

namespace borvantia {

namespace {

// Returns one locale built on the first call and kept until the program ends, so each call to
// decimal() reuses it instead of building a new one.
const QLocale &italian()
{
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

// 0.03 as "0,03", 12.6 as "12,6".
QString decimal(double value) { return italian().toString(value, 'g', 4); }

// Puts the sign after the plain number with no separator or digit grouping: 1500 becomes "1500$",
// and a negative amount keeps its minus sign.
QString dollars(long long amount) { return QString::number(amount) + QStringLiteral("$"); }

// The two-argument arg() fills %1 and %2 in a single pass, so a percent sign inside the title is
// not expanded again. Both title and body go in as raw HTML, with no escaping.
QString section(const QString &title, const QString &body)
{
    return QStringLiteral("<h2>%1</h2>%2").arg(title, body);
}

// Joined with + rather than arg(), so the text passes through unchanged, percent signs included.
QString para(const QString &text) { return QStringLiteral("<p>") + text + QStringLiteral("</p>"); }

}  // namespace

// Builds the whole guide as one HTML string, one section after another in reading order. Each
// figure comes from the rule constants and rule functions, so the text follows the rules whenever
// they change.
QString howToPlayHtml()
{
    QString html;

    html += QStringLiteral("<h1>Come si gioca</h1>");
    // dollars() appends "$" after each amount, so the sentence shows amounts such as "100$".
    html += para(QStringLiteral(
                     "Si comincia con %1 di denaro e una puntata di %2. Si gioca alla slot machine, si comprano e si "
                     "curano immobili, si tengono i soldi in banca. Quando il denaro finisce la partita è persa e ne "
                     "comincia subito una nuova.")
                     .arg(dollars(kNewGameMoney), dollars(kNewGameStake)));

    // The body is two paragraphs joined with +, so the section holds both under one heading.
    html += section(
        QStringLiteral("La leva e i rulli"),
        para(QStringLiteral(
                 "Scegli la puntata con «-1 $» e «+1 $», da %1 a %2 (tenendo premuto il pulsante la puntata "
                 "scorre). Poi tira verso il basso la leva, la barra a destra dei rulli: con il mouse, oppure, quando "
                 "la leva ha il focus, con Freccia giù (tirata piena), Pagina giù (una tacca) o Fine. I cinque rulli "
                 "girano e si fermano uno dopo l'altro: più forte tiri, più a lungo girano.")
                 .arg(dollars(kMinStake), dollars(kMaxStake)))
            + para(QStringLiteral(
                "Un giro senza vincite costa la puntata; un giro vincente non la toglie. La puntata può superare il "
                "denaro che hai: dopo il giro scende al denaro rimasto.")));

    QString factors;
    // There is one list item for each group size from kMinGroup to kMaxGroup, both ends included.
    for (int n = kMinGroup; n <= kMaxGroup; ++n) {
        // The chained arg() calls fill the lowest remaining placeholder each time: name, then
        // size, then factor. The name is wrapped in QLatin1String with its explicit length, so it
        // needs no terminating zero. decimal() keeps four significant digits, so a factor of
        // 1.23456 shows as "1,235".
        factors += QStringLiteral("<li>%1, %2 simboli uguali: %3</li>")
                       .arg(QLatin1String(groupName(n).data(), qsizetype(groupName(n).size())))
                       .arg(n)
                       .arg(decimal(payoutFactor(n)));
    }
    // One arg() replaces every %1 in the second paragraph, so both mentions of the symbol count
    // show kSymbols.
    html += section(
        QStringLiteral("I gruppi e la tabella delle vincite"),
        para(QStringLiteral(
                 "Si vince con due o più rulli che mostrano lo stesso simbolo, anche se non sono vicini. Cinque rulli "
                 "possono fare due gruppi (due coppie, o una coppia e un tris): ciascuno è pagato."))
            + para(QStringLiteral(
                       "La tabella sotto i rulli dice quanto paga ogni gruppo alla puntata e al livello bonus di adesso: "
                       "una colonna per ciascuno dei %1 simboli, numerati da 1 a %1 da sinistra a destra, e una riga per "
                       "gruppo. La vincita è puntata × numero del simbolo × livello bonus × il fattore del gruppo, "
                       "arrotondata:")
                       .arg(kSymbols))
            + QStringLiteral("<ul>") + factors + QStringLiteral("</ul>")
            + para(QStringLiteral("Le caselle pagate dall'ultimo giro sono incorniciate di bianco.")));

    html += section(
        QStringLiteral("HOLD: tenere fermi i rulli"),
        para(QStringLiteral(
            "Dopo una vincita compaiono i HOLD: clicca «HOLD» sotto un rullo (o premi Spazio quando ha il focus) "
            "e quel rullo resta fermo nel giro dopo, con il suo simbolo; un secondo clic lo libera. I HOLD sono "
            "offerti alla prima vincita, poi alla terza, alla quinta e così via, e valgono fino alla vincita "
            "successiva, che li toglie. Mentre sono offerti la puntata non si cambia, finché un giro perso non "
            "sblocca i pulsanti.")));

    // The three arg() calls fill %1, %2 and %3, and %3 appears twice. In the second paragraph "10
    // %" stays literal, because arg() only matches a percent sign followed by a digit.
    html += section(
        QStringLiteral("Il livello bonus e le sue due barre"),
        para(QStringLiteral(
                 "Il livello bonus, da X %1 a X %2, moltiplica tutta la tabella. Le due barre a sinistra, sotto "
                 "«- +», contano verso un cambio di livello: la barra «+» sale a ogni gruppo pagato, la barra «-» a "
                 "ogni giro perso. Ogni %3 gruppi pagati il livello sale di uno; ogni %3 giri persi scende di uno. "
                 "Le due barre contano ciascuna per conto suo.")
                 .arg(kMinLevel)
                 .arg(kMaxLevel)
                 .arg(kBonusSteps))
            + para(QStringLiteral(
                       "Già al livello %1, un altro salto in su aggiunge il 10 % del tuo denaro; già al livello %2, "
                       "un'altra discesa ne toglie il 10 %.")
                       .arg(kMaxLevel)
                       .arg(kMinLevel)));

    QString times;
    // The seconds are ticks × interval in ms / 1000.0. The floating-point divisor keeps fractions:
    // 15 ticks at 300 ms gives 4500 / 1000.0 = 4,5, where integer division would give 4.
    for (int level = kMinLevel; level <= kMaxLevel; ++level)
        times += QStringLiteral("<li>livello %1: %2 scatti, %3 secondi</li>")
                     .arg(level)
                     .arg(huntTicks(level))
                     .arg(decimal(huntTicks(level) * huntIntervalMs(level) / 1000.0));
    // kHuntPauseMs / 1000 is integer division, so a pause that is not whole seconds is shown
    // rounded down, and 2500 would read "2".
    html += section(
        QStringLiteral("La caccia al simbolo"),
        para(QStringLiteral(
                 "Un gruppo di uno dei simboli di mezzo, dal %1 al %2 della tabella, apre la caccia al simbolo al "
                 "posto dei pannelli a destra. In alto a sinistra c'è il simbolo da trovare e accanto il tempo che "
                 "resta. A ogni scatto un simbolo compare in un punto a caso.")
                 .arg(kFirstHuntSymbol)
                 .arg(kLastHuntSymbol))
            + para(QStringLiteral(
                       "Quando compare il simbolo da trovare, cliccalo, oppure premi Spazio o Invio: la caccia ha il "
                       "focus della tastiera. T dice a che punto sei. Trovato %1 volte, la caccia è completata e "
                       "vinci puntata × %1 × livello. Un simbolo sbagliato costa subito la puntata.")
                       .arg(kHuntFinds))
            + para(QStringLiteral(
                       "Se il tempo scade con uno o due ritrovamenti vinci puntata × ritrovamenti × livello; senza "
                       "nessun ritrovamento perdi puntata × %1 × livello. Non fare nulla costa quindi %1 puntate. Il "
                       "tempo dipende dal livello:")
                       .arg(kHuntFinds))
            + QStringLiteral("<ul>") + times + QStringLiteral("</ul>")
            + para(QStringLiteral(
                       "Dopo l'esito della caccia, e dopo ogni clic su un simbolo sbagliato, il gioco resta fermo per "
                       "%1 secondi: aspetta, quello che premi in quel tempo conta dopo.")
                       .arg(kHuntPauseMs / 1000)));

    // The range shown is the price at property index 0 and at the last index, kProperties - 1.
    html += section(
        QStringLiteral("Gli immobili"),
        para(QStringLiteral(
                 "Menu «Averi», «Manutenzione e Controllo». Hai sempre un Ufficio di Classe 1. Puoi comprare "
                 "Uffici, Alberghi e Negozzi, in quattro classi ciascuno, da %1 a %2. Scegli il modo in basso:")
                 .arg(dollars(propertyPrice(0)), dollars(propertyPrice(kProperties - 1))))
            + QStringLiteral("<ul>")
            + QStringLiteral("<li>«Controlla» apre i lavori di un immobile tuo (i pulsanti rossi);</li>")
            + QStringLiteral("<li>«Acquista» compra: serve più denaro del prezzo, e un acquisto che ti "
                             "lascerebbe senza denaro chiude la partita;</li>")
            + QStringLiteral("<li>«Vendi» vende: la banca paga la metà del costo dei lavori eseguiti, non il "
                             "prezzo d'acquisto, e versa l'importo sul conto in banca.</li>")
            + QStringLiteral("</ul>"));

    // "Arredo, Ristrutturare, ... e Pubblicita'": the tabs as the panel names them.
    QString tabs;
    // The tab names are joined the Italian way: a comma between names and " e " before the last.
    // Three tabs give "A, B e C"; a single tab gives just its name.
    for (int w = 0; w < kWorks; ++w) {
        if (w > 0)
            tabs += w == kWorks - 1 ? QStringLiteral(" e ") : QStringLiteral(", ");
        // The bytes of each name are read as Latin-1, with the length taken from the view itself.
        tabs += QString::fromLatin1(kWorkNames[size_t(w)].tab.data(), qsizetype(kWorkNames[size_t(w)].tab.size()));
    }
    // The five chained arg() calls fill %1 to %5 in number order, not text order. The tab list
    // goes last, into %5, so no later arg() scans its text. The top cost is the draw at the last
    // property index and the last draw index.
    html += section(
        QStringLiteral("I lavori"),
        para(QStringLiteral(
                 "Ogni immobile ha %1 lavori di manutenzione, uno per scheda: %5. Scegli la scheda e premi "
                 "«Esegui»: serve più denaro del costo. "
                 "I costi sono estratti di nuovo a ogni apertura del menu: %2 più un multiplo del numero "
                 "dell'immobile (da 1 a %3), fino a %4.")
                 .arg(kWorks)
                 .arg(dollars(kWorkCostBase))
                 .arg(kProperties)
                 .arg(dollars(drawnWorkCost(kProperties - 1, kWorkCostDraws - 1)))
                 .arg(tabs)));

    // Integer division by 60 rounds down, so a period of 150 would read "2" minutes.
    html += section(
        QStringLiteral("Le ispezioni"),
        para(QStringLiteral(
                 "Ogni %1 minuti di gioco arriva un'ispezione: per ogni immobile tuo, ogni lavoro non eseguito è "
                 "multato del doppio del suo costo. Se la multa non ti lascia denaro, la partita è persa: il conto "
                 "in banca non paga le multe.")
                 .arg(kInspectionPeriod / 60)));

    // The same constant is shown twice: raw in %1, and divided by 60 and rounded down in %2, which
    // is why the text says "circa".
    html += section(
        QStringLiteral("I permessi"),
        para(QStringLiteral(
                 "Ogni %1 secondi (circa %2 minuti) scadono dei permessi: uno dei primi cinque lavori, a caso, torna "
                 "da fare su tutti gli immobili. La Pubblicita' non scade mai.")
                 .arg(kPermitPeriod)
                 .arg(kPermitPeriod / 60)));

    // One arg() fills all four %1 with the bank step.
    html += section(
        QStringLiteral("La banca"),
        para(QStringLiteral(
                 "Menu «Averi», «Conto in Banca». «Preleva %1» e «Versa %1» spostano %1 alla volta tra il denaro "
                 "e il conto; dove li prendi ne devono restare almeno %1. «Estingui» porta tutto il conto nel "
                 "denaro. Il ricavato delle vendite va sul conto; una nuova partita lo svuota.")
                 .arg(dollars(kBankStep))));

    html += section(
        QStringLiteral("Vincere il gioco"),
        para(QStringLiteral(
            "Quando tutti i lavori di tutti gli immobili sono eseguiti hai finito il gioco: lo dice «BRAVO HAI FINITO "
            "IL GIOCO», e si continua a giocare.")));

    // kSlotCount and kNameSize fill %1 and %2 in that order.
    html += section(
        QStringLiteral("Salvare e caricare"),
        para(QStringLiteral(
                 "Menu «File», «Salva Partita» o «Carica Partita»: %1 slot, ognuno con un nome di al massimo %2 "
                 "lettere e il denaro della partita salvata. Clicca il nome di uno slot, scrivilo e premi «Salva»; "
                 "per riprendere una partita scegli lo slot e premi «Carica». Con la tastiera Freccia su e Freccia "
                 "giù passano da uno slot all'altro, Invio salva o carica. Prima di salvare sopra una partita con un "
                 "altro nome il gioco chiede conferma. Chiudendo il gioco la partita in corso non va persa: al "
                 "prossimo avvio il menu «File» offre «Riprendi la partita interrotta» (una partita finita per "
                 "mancanza di soldi non si riprende).")
                 .arg(kSlotCount)
                 .arg(kNameSize)));

    // The key list is written out here and not read from any shortcut, so changing a key needs
    // this text changed as well.
    html += section(QStringLiteral("Tasti"),
                    QStringLiteral("<ul>"
                                   "<li>F1: questa guida</li>"
                                   "<li>Ctrl+N: nuova partita</li>"
                                   "<li>Ctrl+O: carica una partita</li>"
                                   "<li>Ctrl+S: salva la partita</li>"
                                   "<li>Ctrl+Q: esci dal gioco</li>"
                                   "<li>Esc: chiude il pannello aperto, e questa guida</li>"
                                   "</ul>"));
    return html;
}

// The guide's HTML is generated once, here, and stays as built for the life of the window.
HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Come si gioca - Borvantia"));
    setModal(false);
    text_ = new QTextBrowser(this);
    text_->setAccessibleName(QStringLiteral("Come si gioca"));
    // Clicked links are not followed, so the shown page is never replaced by a link target.
    text_->setOpenLinks(false);
    // Without this, the browser would take Tab itself, and the keyboard could not reach "Chiudi".
    text_->setTabChangesFocus(true);
    // A caret to read by line and word, as in any document.
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text_->setHtml(howToPlayHtml());
    close_ = new QPushButton(QStringLiteral("Chiudi"), this);
    // The button never becomes the dialog's default, so pressing Enter while reading does not
    // close the guide.
    close_->setAutoDefault(false);
    // reject() is the same path that Escape takes in a QDialog, so the button and Escape close the
    // window the same way.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    // The stretch pushes "Chiudi" to the right edge of the row.
    buttons->addStretch();
    buttons->addWidget(close_);
    // Passing this installs the layout on the dialog. The button row, added below, belongs to it
    // from then on.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    // Fixes the Tab order as text first, then the button, whatever order the widgets were created
    // in.
    setTabOrder(text_, close_);
    resize(560, 520);
    // Focus starts in the text, so the caret and a screen reader begin at the top of the guide.
    text_->setFocus(Qt::OtherFocusReason);
}

}  // namespace borvantia
