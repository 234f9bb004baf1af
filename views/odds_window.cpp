// The odds window: what the odds module works out, written with the odds
// page's own number formats, the player's game from the controller's
// history, and every game the player's record keeps. Charts come with a table of the same figures, which is what a
// screen reader and the keyboard reach.

#include "views/odds_window.h"
#include "session/odds_door.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/colors.h"
#include "odds/odds.h"
#include "odds/odds_report.h"
#include "core/symbol_names.h"
#include "record/record.h"
#include "record/record_report.h"
#include "ui/classic_widgets.h"

namespace borvantia {

namespace {

// Converts the odds and record modules' std::string results into the QString that every label and
// cell here takes.
QString text(const std::string &s) { return QString::fromStdString(s); }
// The number and its sign come from signedDecimals with `places` decimals, and the dollar sign
// goes after the number.
QString money(double amount, int places) { return text(signedDecimals(amount, places)) + QLatin1Char('$'); }

// The label has the comic font at 9.75 points and no word wrap. Its parent takes ownership, so the
// caller never deletes it.
QLabel *heading(const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setFont(comicFont(9.75));
    return label;
}

// The label wraps its text and can be selected from the keyboard and the mouse. Because it has
// StrongFocus, Tab stops on it, so a screen reader reads each explanation in the order of the
// page.
QLabel *sentence(const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::StrongFocus);  // read on the way with Tab
    return label;
}

// A read-only table of figures; Tab leaves it, the arrows move inside it.
QTableWidget *table(const QStringList &columns, const QString &name, QWidget *parent)
{
    // The table starts with no rows, and setRows fills it later. Turning off tab-key navigation
    // lets Tab leave the table while the arrow keys still move between cells. No cell can be
    // edited, and a selection always covers one whole row.
    auto *t = new QTableWidget(0, static_cast<int>(columns.size()), parent);
    t->setHorizontalHeaderLabels(columns);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setTabKeyNavigation(false);
    t->setWordWrap(false);
    // The figures take the room they need, the names what is left.
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This must come after the mode for the whole header: it overrides that mode for column 0
    // only, so the name column stretches and the figure columns size to their contents.
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The vertical scroll bar is off because setRows fits the table's height to all its rows, so
    // the page's scroll area does the scrolling. TabMoney turns its scroll bar back on.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setAccessibleName(name);
    return t;
}

// The row count is set first, which drops any rows left from an earlier call. Cells that already
// have an item are reused and missing ones are created. A row shorter than the column count writes
// only its own cells, and entries past the last column are ignored.
void setRows(QTableWidget *t, const std::vector<QStringList> &rows, bool fitHeight = true)
{
    t->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < t->columnCount() && c < rows[static_cast<std::size_t>(r)].size(); ++c) {
            auto *item = t->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                t->setItem(r, c, item);
            }
            item->setText(rows[static_cast<std::size_t>(r)][c]);
            // Names in column 0 are left-aligned and every figure is right-aligned, so the digits
            // line up.
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        }
    t->resizeRowsToContents();
    // The fixed height is the header plus both frame edges plus every row. For example, a 24-pixel
    // header, a 1-pixel frame and three 20-pixel rows give 24 + 2 + 60 = 86 pixels. Passing false
    // keeps whatever height the caller set.
    if (fitHeight) {
        int height = t->horizontalHeader()->sizeHint().height() + 2 * t->frameWidth();
        for (int r = 0; r < t->rowCount(); ++r)
            height += t->rowHeight(r);
        t->setFixedHeight(height);
    }
}

// Reel indexes are zero-based and are shown from 1. For example, {0, 3} becomes "1 4", and an
// empty list becomes "nessuno".
QString heldText(const std::vector<int> &held)
{
    if (held.empty())
        return QStringLiteral("nessuno");
    QStringList reels;
    for (int i : held)
        reels << QString::number(i + 1);
    return reels.join(QLatin1Char(' '));
}

// The background takes the application palette's window colour with square corners, so the chart
// blends into the page. The chart has no parent, and the QChartView that chartView builds around
// it takes ownership.
QChart *gameChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(comicFont(9.75));
    chart->setBackgroundBrush(QGuiApplication::palette().color(QPalette::Window));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setFont(defaultFont());
    return chart;
}

// The view takes no focus, so Tab skips the picture and reaches the table below, which holds the
// same figures. The accessible description tells a screen reader so, in Italian.
QChartView *chartView(QChart *chart, const QString &name, QWidget *parent)
{
    auto *view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(200);
    view->setFocusPolicy(Qt::NoFocus);  // the table below has the same figures
    view->setAccessibleName(name);
    view->setAccessibleDescription(QStringLiteral("Le stesse cifre sono nella tabella che segue."));
    return view;
}

// With a resizable widget, the page fills the area's width and grows downward. The area itself
// takes no focus, so Tab goes straight to the page's labels and tables.
QScrollArea *scrolled(QWidget *page, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

// The spins between two labels of the money chart's axis: 1, 2 or 5 times a
// power of ten, for at most eight steps along the game's spins.
uint64_t spinsBetweenLabels(uint64_t spins)
{
    constexpr uint64_t kMostSteps = 8;
    // Powers of ten are tried in rising order, and the first step that covers the spins in at most
    // eight steps is returned. For example, 30 spins gives 5 (1 covers 8 and 2 covers 16, but 5
    // covers 40). 100 spins gives 20, and 0 spins gives 1.
    for (uint64_t power = 1;; power *= 10) {
        // The second test ends the search once a step passes UINT64_MAX / 100. This happens before
        // kMostSteps * step or the next power * 10 could wrap around, so the loop always returns.
        for (const uint64_t step : {power, 2 * power, 5 * power})
            if (spins <= kMostSteps * step || step > UINT64_MAX / 100)
                return step;
    }
}

}  // namespace

// A replay under way: the spins its threads have played, of how many, and
// the word that stops them.
struct OddsWindow::ReplayRun {
    // Set by stopReplay from the window's thread and read by the replay's threads through
    // RunControl.stop, which points here.
    std::atomic<bool> stop{false};
    // Advanced by the replay's threads through RunControl.done. The window reads only `percent`,
    // never this count.
    std::atomic<uint64_t> done{0};
    std::atomic<int> percent{0};  // the last whole percent told to the window
    // Set to spins times kReplayPlayers before the thread starts and never written again, so it
    // needs no atomic.
    uint64_t total = 0;
};

// A zero or negative replaySpins option falls back to the spin count that OddsRequest has by
// default.
OddsWindow::OddsWindow(const OddsView &game, const OddsWindowOptions &options, QWidget *parent)
    : QWidget(parent, Qt::Window), game_(game),
      replaySpins_(options.replaySpins > 0 ? options.replaySpins : OddsRequest().replaySpins)
{
    setWindowTitle(QStringLiteral("Probabilità e statistiche"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);  // closed, it waits to open again where it was
    setFont(defaultFont());
    // Named after the window's title, which a screen reader announces when the window opens.
    setAccessibleName(windowTitle());

    // The sheet is worked out once, here, and kept for the window's life. Every page reads its
    // figures from it, and the replay copies its level chain.
    sheet_ = std::make_unique<OddsSheet>(computeOddsSheet());

    Tabs = new QTabWidget(this);
    Tabs->setFont(comicFont(9.75));
    Tabs->addTab(buildMachinePage(), QStringLiteral("La macchina"));
    Tabs->addTab(buildHoldPage(), QStringLiteral("Consiglio HOLD"));
    Tabs->addTab(buildGamePage(), QStringLiteral("La tua partita"));
    Tabs->addTab(buildRecordPage(), QStringLiteral("Tutte le partite"));
    // The tab bar keeps the comic font, while each page goes back to the default font. Without
    // this, the pages would inherit the font of the tab widget.
    for (int i = 0; i < Tabs->count(); ++i)
        Tabs->widget(i)->setFont(defaultFont());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Tabs);
    resize(640, 600);

    // The window is not shown yet, so refresh returns at once. The first real drawing happens in
    // showEvent.
    refresh();
}

OddsWindow::~OddsWindow()
{
    // The replay's threads are told to stop, then waited for before the thread object is deleted.
    // Its progress callback posts to `this`, so the thread must end before the window's members go
    // away.
    stopReplay();
    if (replayThread_) {
        replayThread_->wait();
        delete replayThread_;
    }
}

void OddsWindow::showEvent(QShowEvent *event)
{
    // refresh does nothing while the window is hidden, so each showing brings every page up to
    // date with the game as it stands.
    QWidget::showEvent(event);
    refresh();
}

void OddsWindow::closeEvent(QCloseEvent *event)
{
    // The window is only hidden, not deleted. A replay stopped here leaves no result, so the next
    // showing starts it again through showReplay.
    stopReplay();
    QWidget::closeEvent(event);
}

void OddsWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window, as it closes a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

// Any change to the game goes through refresh, which redraws only the pages whose keys have
// changed.
void OddsWindow::gameChanged() { refresh(); }

// Each show step builds a key from what it displays and returns when the key matches the last one.
// This makes frequent calls cheap. A hidden window skips them all until showEvent.
void OddsWindow::refresh()
{
    if (!isVisible())
        return;  // drawn again when shown
    showMachine();
    showReplay();
    showHold();
    showGame();
    showRecord();
}

// ---- La macchina -------------------------------------------------------------

QWidget *OddsWindow::buildMachinePage()
{
    // The labels left empty here are filled by showMachine and showReplay, which set their text
    // from the stake and level in play.
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    LabMachine = heading(QString(), page);
    v->addWidget(LabMachine);
    TabReturn = table({QStringLiteral("Per ogni giro"), QStringLiteral("Valore")}, QStringLiteral("Ritorno"), page);
    v->addWidget(TabReturn);
    v->addWidget(heading(QStringLiteral("Combinazioni dei cinque rulli"), page));
    TabKinds = table({QStringLiteral("Combinazione"), QStringLiteral("Probabilità"), QStringLiteral("Frequenza")},
                     QStringLiteral("Combinazioni dei cinque rulli"), page);
    v->addWidget(TabKinds);
    v->addWidget(heading(QStringLiteral("Bonus extra (caccia al simbolo), giocato fino alla fine"), page));
    v->addWidget(sentence(QStringLiteral("\"Un clic per comparsa\" e \"Tre clic sul primo\" sono giocatori "
                                         "perfetti: prendono ogni simbolo cercato nei 0,42-0,63 secondi in cui "
                                         "resta sullo schermo e non sbagliano mai. \"Ne prende 1 su 2\" e "
                                         "\"Ne prende 4 su 5\" sono giocatori comuni: prendono ogni simbolo "
                                         "cercato con quella probabilità, con un clic, e lasciano andare gli "
                                         "altri. Con \"Caccia lenta\" (menu \"?\") ogni simbolo resta "
                                         "il doppio del tempo, 0,84-1,26 secondi: le vincite sono le stesse "
                                         "per chi prende ogni simbolo, e chi ne prende solo alcuni ne prende "
                                         "di più, perché ha il tempo di sentirli e rispondere."),
                          page));
    TabHunt = table({QStringLiteral("Modo di giocare"), QStringLiteral("In puntate"), QStringLiteral("A questa puntata")},
                    QStringLiteral("Bonus extra per modo di giocare"), page);
    v->addWidget(TabHunt);
    LabLongRun = heading(QString(), page);
    v->addWidget(LabLongRun);
    v->addWidget(sentence(QStringLiteral("Per chi non tiene mai un rullo e aspetta la fine di ogni caccia prima "
                                         "di tirare di nuovo la leva. Non contano il 10 % in più o in meno oltre "
                                         "i due estremi del livello (dipende dai soldi che si hanno) né la fine "
                                         "della partita."),
                          page));
    TabLongRun = table({QStringLiteral("A lungo andare"), QStringLiteral("Valore")},
                       QStringLiteral("Il gioco intero a lungo andare"), page);
    v->addWidget(TabLongRun);
    v->addWidget(sentence(QStringLiteral("Cifre esatte, calcolate dalle regole con cui si gioca, come in "
                                         "\"borvantia --odds\". Un giro vinto restituisce la puntata e paga i "
                                         "gruppi; uno perso la prende."),
                          page));
    LabReplay = heading(QString(), page);
    v->addWidget(LabReplay);
    LabReplayHow = sentence(QString(), page);
    v->addWidget(LabReplayHow);
    TabReplay = table({QStringLiteral("Chi tira di nuovo subito"), QStringLiteral("Ritorno"),
                       QStringLiteral("Errore standard")},
                      QStringLiteral("Tirare di nuovo subito"), page);
    v->addWidget(TabReplay);
    // The bar runs from 0 to 100 percent and stays hidden until showReplay has a replay under way
    // for the stake in play.
    ReplayProgress = new QProgressBar(page);
    ReplayProgress->setRange(0, 100);
    ReplayProgress->setAccessibleName(QStringLiteral("Calcolo di chi tira di nuovo subito"));
    ReplayProgress->hide();
    v->addWidget(ReplayProgress);
    v->addStretch();
    // The page sits in a scroll area because its tables take their full height and never scroll
    // themselves.
    return scrolled(page, this);
}

void OddsWindow::showMachine()
{
    const GameState &s = game_.state();
    // Clamping keeps sheet.row and the hunt index in range even when the game's bet or level lies
    // outside the machine's limits.
    const int stake = std::clamp<int>(s.Bet, kMinStake, kMaxStake);
    const int level = std::clamp<int>(s.BonusLevel, 1, kLevels);
    // For example, a bet of 5 at level 2 gives "5/2". While that key holds, nothing on this part
    // of the page is rewritten.
    const QString key = QStringLiteral("%1/%2").arg(stake).arg(level);
    if (key == machineKey_)
        return;
    machineKey_ = key;

    const OddsSheet &sheet = *sheet_;
    const ReelCounts &c = sheet.reels;
    const ReturnRow &row = sheet.row(stake, level);
    LabMachine->setText(QStringLiteral("Puntata %1$, BONUS X %2").arg(stake).arg(level));
    // The mean change in money is the return times the stake, minus the stake. For example, a 95 %
    // return at a stake of 10 gives 9.5 - 10 = -0.5, written with four decimals.
    setRows(TabReturn,
            {{QStringLiteral("Vincita media (somma delle vincite dei gruppi)"),
              text(decimals(row.expectedPayout, 4)) + QLatin1Char('$')},
             {QStringLiteral("Ritorno al giocatore, prima del bonus extra"), text(percent(row.returnToPlayer, 2))},
             {QStringLiteral("Variazione media dei soldi"),
              money(row.returnToPlayer * stake - stake, 4)},
             {QStringLiteral("Giro vinto (almeno un gruppo)"),
              text(percent(c.winProbability(), 3) + ", " + oneEvery(c.winProbability()))},
             {QStringLiteral("Bonus extra (un gruppo dal 5 al 13)"),
              text(percent(c.huntProbability(), 3) + ", " + oneEvery(c.huntProbability()))}});

    std::vector<QStringList> kinds;
    // There is one row per spin kind, from 0 to kSpinKinds - 1, in the order of the SpinKind
    // values. Each row gives the kind's probability and how often it comes up.
    for (int k = 0; k < kSpinKinds; ++k) {
        const auto kind = static_cast<SpinKind>(k);
        kinds.push_back({QString::fromUtf8(spinKindName(kind)), text(percent(c.probability(kind), 3)),
                         text(oneEvery(c.probability(kind)))});
    }
    setRows(TabKinds, kinds);

    // Hunt odds are stored per level starting at index 0, so BONUS X 1 reads element 0.
    const HuntOdds &hunt = sheet.hunt[static_cast<std::size_t>(level - 1)];
    std::vector<QStringList> ways;
    // The hunt figures are in stakes, and the third column turns them into dollars at this stake.
    // For example, 0.25 stakes at a stake of 4 is 1 dollar. The rows for each catch chance follow
    // the rows for each way of playing.
    for (HuntWay way : kAllHuntWays)
        ways.push_back({QString::fromUtf8(huntWayName(way)), text(signedDecimals(hunt.stakes[way], 4)),
                        money(hunt.stakes[way] * stake, 2)});
    for (std::size_t q = 0; q < kCatchChances; ++q)
        ways.push_back({QString::fromUtf8(catchName(q)), text(signedDecimals(hunt.caught[q], 4)),
                        money(hunt.caught[q] * stake, 2)});
    setRows(TabHunt, ways);
    TabHunt->setAccessibleDescription(QStringLiteral("Soldi vinti o persi in una caccia a BONUS X %1").arg(level));

    // wholeGame depends on the stake and on the hunt odds of every level, not on the level in
    // play. It is worked out again only when the stake changes, so a change of level alone reuses
    // it.
    if (whole_.stake != stake)
        whole_ = wholeGame(sheet.reels, stake, sheet.hunt);
    LabLongRun->setText(QStringLiteral("Il gioco intero a lungo andare, puntata %1$").arg(stake));
    std::vector<QStringList> longRun;
    longRun.push_back({QStringLiteral("Ritorno senza il bonus extra"), text(percent(whole_.returnWithoutHunt, 2))});
    for (HuntWay way : kAllHuntWays)
        longRun.push_back({QStringLiteral("Ritorno con la caccia: ") + QString::fromUtf8(huntWayName(way)),
                           text(percent(whole_.returnWithHunt[way], 2))});
    for (std::size_t q = 0; q < kCatchChances; ++q)
        longRun.push_back({QStringLiteral("Ritorno con la caccia: ") + QString::fromUtf8(catchName(q)),
                           text(percent(whole_.returnCaught[q], 2))});
    // One row per level gives the share of spins played at that level in the long run, taken from
    // the level chain's stationary shares.
    for (int l = 1; l <= kLevels; ++l)
        longRun.push_back({QStringLiteral("Giri giocati a BONUS X %1").arg(l),
                           text(percent(whole_.level.stationary[static_cast<std::size_t>(l - 1)], 3))});
    // How rarely a spin goes beyond the top level or below the bottom one, shown as "one in so
    // many".
    longRun.push_back({QStringLiteral("10 % in più oltre il livello 4"), text(oneEvery(sheet.level.beyondTopPerSpin))});
    longRun.push_back(
        {QStringLiteral("10 % in meno sotto il livello 1"), text(oneEvery(sheet.level.belowBottomPerSpin))});
    setRows(TabLongRun, longRun);
}

// The players who pull again as soon as the lever answers, the reacting one
// among them, replayed on the game's timeline at the stake in play: the
// figures of the page's "TIRARE DI NUOVO SUBITO" at that stake.
void OddsWindow::showReplay()
{
    // A finished replay is used only if it was played at this stake. Without one and with no
    // thread running, a new replay starts. A replay running for another stake is stopped, and its
    // finished handler calls back here to start the stake now in play. A replay already running
    // for this stake is left alone.
    const int stake = std::clamp<int>(game_.state().Bet, kMinStake, kMaxStake);
    const bool ready = replay_ && replayStake_ == stake;
    if (!ready && !replayThread_)
        startReplay(stake);
    else if (replayThread_ && runningStake_ != stake)
        stopReplay();  // it starts the stake in play as it ends
    // For example, the key is "10/false" while the replay at a stake of 10 is being worked out and
    // "10/true" once it is done. Between those changes, progress reaches the bar through the posts
    // from startReplay instead.
    const QString key = QStringLiteral("%1/%2").arg(stake).arg(ready);
    if (key == replayKey_)
        return;
    replayKey_ = key;
    // The seed shown on the page is the same one the replay thread plays, because both come from a
    // default OddsRequest.
    const OddsRequest page;  // the page's seed
    // A standard normal lies below 1.645 ninety-five times in a hundred. So the median times e to
    // the power of minus and plus 1.645 times the spread brackets nine reaction times in ten,
    // which the text states. The result is divided by 1000 to turn milliseconds into seconds.
    const QString spread = text(decimals(kReactionMedianMs * std::exp(-1.645 * kReactionSpread) / 1000, 2)) +
                           QStringLiteral(" e ") +
                           text(decimals(kReactionMedianMs * std::exp(1.645 * kReactionSpread) / 1000, 2));
    LabReplay->setText(QStringLiteral("Tirare di nuovo subito, puntata %1$").arg(stake));
    LabReplayHow->setText(
        QStringLiteral("Per chi tira di nuovo la leva appena risponde: ogni nuova caccia prende il posto di quella "
                       "in corso (i simboli trovati restano). Il tempo del gioco è rigiocato per %1 giri (seme %2), "
                       "senza HOLD e senza il 10 % oltre gli estremi, e ogni cifra ha il suo errore standard. "
                       "\"%3\" è un giocatore comune che clicca ogni simbolo cercato una volta, con un tempo di "
                       "reazione a metà sotto e a metà sopra %4 s (log-normale, 9 volte su 10 fra %5 s): il clic "
                       "conta solo se arriva prima che il simbolo sparisca. Gli altri tre sono quelli di sopra.")
            .arg(text(grouped(replaySpins_)))
            .arg(page.seed)
            .arg(text(reactionName()))
            .arg(text(decimals(kReactionMedianMs / 1000.0, 2)))
            .arg(spread));
    // Each way of playing gets one row, with the reacting player last, plus its return and
    // standard error. Once the figures are in, the progress bar is hidden.
    if (ready) {
        std::vector<QStringList> rows;
        for (HuntWay way : kAllHuntWays)
            rows.push_back({QStringLiteral("Caccia: ") + QString::fromUtf8(huntWayName(way)),
                            text(percent(replay_->returnPerSpin[way], 2)),
                            QStringLiteral("± ") + text(percent(replay_->standardError[way], 2))});
        rows.push_back({QStringLiteral("Caccia: ") + text(reactionName()), text(percent(replay_->reactionReturn, 2)),
                        QStringLiteral("± ") + text(percent(replay_->reactionError, 2))});
        setRows(TabReplay, rows);
        TabReplay->setAccessibleDescription(QStringLiteral("Ritorno al giocatore a puntata %1$").arg(stake));
        ReplayProgress->hide();
        return;
    }
    // While the replay is being worked out, a single placeholder row appears. The bar shows the
    // run's last percent, or 0 when no run is under way, for example right after a stop.
    setRows(TabReplay, {{QStringLiteral("In calcolo per la puntata %1$...").arg(stake), QString(), QString()}});
    TabReplay->setAccessibleDescription(QStringLiteral("In calcolo"));
    showReplayProgress(replayRun_ ? replayRun_->percent.load() : 0);
    ReplayProgress->show();
}

void OddsWindow::startReplay(int stake)
{
    // The result and the run are shared between the thread, its progress callback and the finished
    // handler. Each lives until the last of them lets go.
    auto result = std::make_shared<PullAtOnce>();
    auto run = std::make_shared<ReplayRun>();
    // The level chain is copied so that the thread never reads sheet_ while the window uses it.
    const LevelChain level = sheet_->level;
    const uint64_t spins = replaySpins_;
    run->total = spins * kReplayPlayers;
    replayRun_ = run;
    // The bar goes back to 0 here, because showReplayProgress only ever moves it up.
    ReplayProgress->setValue(0);
    runningStake_ = stake;
    // Each whole percent the replay's threads reach is told to the window
    // once, in its own thread (nothing is told once the window is gone).
    auto progress = [this, run](uint64_t done) {
        // Dividing by at least 1 guards against a zero total, and the result is capped at 100. For
        // example, 1,230,000 spins done out of 4,000,000 gives 30.
        const int percent = static_cast<int>(std::min<uint64_t>(done * 100 / std::max<uint64_t>(run->total, 1), 100));
        // Only the thread that raises the stored percent posts to the window. A failed exchange
        // reloads `before`, and the loop ends as soon as another thread has stored as much or
        // more. So a jump from 30 to 33 is told once, as 33.
        int before = run->percent.load();
        while (percent > before)
            if (run->percent.compare_exchange_weak(before, percent)) {
                // The post is queued onto the window's thread. A run that was stopped or replaced
                // since the post no longer matches replayRun_, so its late progress does not move
                // the bar.
                QMetaObject::invokeMethod(
                    this,
                    [this, run, percent] {
                        if (run == replayRun_)  // not one stopped since
                            showReplayProgress(percent);
                    },
                    Qt::QueuedConnection);
                return;
            }
    };
    // The thread gets everything by value. RunControl's pointers lead into `run`, which the shared
    // pointer keeps alive for as long as the thread runs.
    replayThread_ = QThread::create([result, run, stake, level, spins, progress] {
        RunControl control;  // on every core
        control.stop = &run->stop;
        control.done = &run->done;
        control.progress = progress;
        *result = pullAtOnce(OddsRequest().seed, stake, level, spins, control);
    });
    // Connecting with `this` as context runs the handler in the window's thread after the thread
    // ends. The thread object is deleted later because it is still emitting. A result is kept only
    // if the run was not stopped. The handler then calls showReplay, which can start the stake now
    // in play.
    connect(replayThread_, &QThread::finished, this, [this, result, run, stake] {
        replayThread_->deleteLater();
        replayThread_ = nullptr;
        replayRun_.reset();
        if (!run->stop.load()) {
            replay_ = std::make_unique<PullAtOnce>(*result);
            replayStake_ = stake;
        }
        if (isVisible())
            showReplay();
    });
    replayThread_->setObjectName(QStringLiteral("odds replay"));  // its threads' name too
    // The replay runs at low priority, beneath the thread that plays the game.
    replayThread_->start(QThread::LowPriority);
}

// Only the flag is set here. The threads return on their own, and the finished handler drops the
// run and the thread.
void OddsWindow::stopReplay()
{
    if (replayRun_)
        replayRun_->stop.store(true);
}

void OddsWindow::showReplayProgress(int percent)
{
    // Taking the larger value keeps the bar from moving back when queued posts arrive out of
    // order.
    ReplayProgress->setValue(std::max(ReplayProgress->value(), percent));
}

// ---- Consiglio HOLD -------------------------------------------------------------

QWidget *OddsWindow::buildHoldPage()
{
    // Page 0 of the stack is a sentence for when no advice can be given, and page 1 is the advice.
    // showHold switches between them.
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    HoldPages = new QStackedWidget(page);
    v->addWidget(HoldPages);

    LabHoldWhen = sentence(QString(), HoldPages);
    LabHoldWhen->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    HoldPages->addWidget(LabHoldWhen);

    auto *advice = new QWidget(HoldPages);
    auto *a = new QVBoxLayout(advice);
    a->setContentsMargins(0, 0, 0, 0);
    LabHoldReels = sentence(QString(), advice);
    a->addWidget(LabHoldReels);
    // The columns are the reels held, the change in money without the hunt, and the hunt's
    // probability, followed by one column for each way of playing the hunt.
    QStringList columns = {QStringLiteral("Rulli tenuti"), QStringLiteral("Senza caccia"), QStringLiteral("Caccia")};
    for (HuntWay way : kAllHuntWays)
        columns << QString::fromUtf8(huntWayName(way));
    TabHold = table(columns, QStringLiteral("Le scelte migliori"), advice);
    a->addWidget(TabHold);
    LabHoldBest = sentence(QString(), advice);
    a->addWidget(LabHoldBest);
    a->addWidget(sentence(QStringLiteral("Variazione media dei soldi al prossimo giro: le vincite, o la puntata "
                                         "persa; poi con la caccia che quel giro può far partire (\"Caccia\" è "
                                         "la sua probabilità), giocata fino alla fine in ognuno dei tre modi, "
                                         "per chi aspetta la fine di quella caccia prima di tirare di nuovo. "
                                         "I rulli sono contati da sinistra, da 1 a 5. Il consiglio non tiene "
                                         "nessun rullo: si tiene un rullo col suo HOLD sulla macchina."),
                          advice));
    a->addStretch();
    HoldPages->addWidget(advice);
    return scrolled(page, this);
}

void OddsWindow::showHold()
{
    const GameState &game = game_.state();
    // The advice needs every reel to show a symbol from 1 to kSymbols. A single reel outside that
    // range means no advice.
    bool valid = true;
    for (int16_t s : game.ReelSymbol)
        valid = valid && s >= 1 && s <= kSymbols;
    const bool spinning = game_.spinning();
    // Advice only while the toggles can take it: an offer standing with its
    // toggles closed by a redraw cannot be followed.
    const bool offered = game_.holdTogglesOpen() && valid && !spinning;
    const int stake = std::clamp<int>(game.Bet, kMinStake, kMaxStake);
    const int level = std::clamp<int>(game.BonusLevel, 1, kLevels);
    // For example, a key of "offered 5/1 3 3 7 2 9" holds until the stake, the level or a reel
    // changes. Otherwise the key is just "spinning" or "none", so the waiting text is written
    // once.
    QString key = offered ? QStringLiteral("offered %1/%2").arg(stake).arg(level)
                          : (spinning ? QStringLiteral("spinning") : QStringLiteral("none"));
    if (offered)
        for (int16_t s : game.ReelSymbol)
            key += QLatin1Char(' ') + QString::number(s);
    if (key == holdKey_)
        return;
    holdKey_ = key;

    if (!offered) {
        // The waiting text depends on whether the reels are turning, and page 0 is shown.
        LabHoldWhen->setText(spinning ? QStringLiteral("I rulli girano: il consiglio compare quando si fermano, "
                                                       "se la macchina offre gli HOLD.")
                                      : QStringLiteral("Il consiglio compare quando la macchina offre gli HOLD, "
                                                       "cioè dopo un giro vinto, e resta finché sono offerti."));
        HoldPages->setCurrentIndex(0);
        return;
    }
    std::array<int16_t, kReels> reels{};
    // The game's reels are copied into the fixed array that holdAdvice takes.
    std::copy(std::begin(game.ReelSymbol), std::end(game.ReelSymbol), reels.begin());
    QStringList shown;
    // Each reel is written as its number followed by its symbol's name, for example "3 (name)".
    for (int16_t s : reels)
        shown << QStringLiteral("%1 (%2)").arg(s).arg(QString::fromUtf8(symbolName(s).data(),
                                                                         static_cast<int>(symbolName(s).size())));
    LabHoldReels->setText(QStringLiteral("Rulli: %1. Puntata %2$, bonus X %3.")
                              .arg(shown.join(QStringLiteral(", ")))
                              .arg(stake)
                              .arg(level));
    const std::vector<HoldChoice> choices = holdAdvice(reels, stake, level);
    // The best choices without the hunt, and the best for each way of
    // playing it wherever they stand, in the advice's order.
    std::vector<bool> shownChoice(choices.size(), false);
    // The first kHoldChoicesShown choices in the advice's order are always shown.
    for (std::size_t i = 0; i < choices.size() && i < kHoldChoicesShown; ++i)
        shownChoice[i] = true;
    QStringList best;
    for (HuntWay way : kAllHuntWays) {
        const HoldChoice &b = bestHold(choices, way);
        // bestHold returns a reference into `choices`, so subtracting choices.data() gives its
        // index. This is how the best choice for each way gets shown even when it ranks below the
        // top ones. The table then has between kHoldChoicesShown and that many plus one row per
        // way.
        shownChoice[static_cast<std::size_t>(&b - choices.data())] = true;
        best << QStringLiteral("%1: %2 (%3)")
                    .arg(QString::fromUtf8(huntWayName(way)), heldText(b.held), money(b.withHunt[way], 2));
    }
    LabHoldBest->setText(QStringLiteral("La scelta migliore per chi gioca la caccia. ") + best.join(QStringLiteral("; "))
                         + QLatin1Char('.'));
    std::vector<QStringList> rows;
    // Marked choices keep the advice's order, so the table's rows read from best to worst without
    // the hunt.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (!shownChoice[i])
            continue;
        const HoldChoice &c = choices[i];
        QStringList row = {heldText(c.held), money(c.expectedChange, 2), text(percent(c.huntChance, 1))};
        for (HuntWay way : kAllHuntWays)
            row << money(c.withHunt[way], 2);
        rows.push_back(row);
    }
    setRows(TabHold, rows);
    // The advice page is shown only after all of its parts are filled.
    HoldPages->setCurrentIndex(1);
}

// ---- La tua partita ---------------------------------------------------------------

QWidget *OddsWindow::buildGamePage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(sentence(QStringLiteral("Da quando la partita è iniziata o è stata caricata. Questa cronologia "
                                         "vive solo finché il gioco è aperto: non viene salvata e si azzera con "
                                         "una nuova partita o caricandone una."),
                          page));
    TabGame = table({QStringLiteral("La tua partita"), QStringLiteral("Valore")}, QStringLiteral("La tua partita"),
                    page);
    v->addWidget(TabGame);
    v->addWidget(sentence(QStringLiteral("Il ritorno è quanto i giri hanno restituito (la puntata e le vincite "
                                         "dei giri vinti) diviso per quanto si è puntato. Quello esatto tiene "
                                         "conto delle puntate, dei livelli del bonus e dei rulli tenuti di ogni "
                                         "giro giocato; il bonus extra è escluso, come nelle cifre della "
                                         "macchina."),
                          page));

    // The money chart plots one point per entry in the history. Both axes must be added to the
    // chart before the series can attach to them.
    QChart *money = gameChart(QStringLiteral("Soldi dopo ogni giro"));
    MoneySeries = new QLineSeries(money);
    MoneySeries->setName(QStringLiteral("Soldi"));
    MoneySeries->setPen(QPen(toQColor(colors::DarkRed), 2));
    money->addSeries(MoneySeries);
    money->legend()->hide();
    moneyX_ = new QValueAxis(money);
    moneyX_->setLabelFormat(QStringLiteral("%d"));
    // Whole spins under the points: labels at 0 and every so many spins.
    moneyX_->setTickType(QValueAxis::TicksDynamic);
    moneyX_->setTickAnchor(0);
    moneyX_->setTitleText(QStringLiteral("Giro"));
    moneyY_ = new QValueAxis(money);
    moneyY_->setLabelFormat(QStringLiteral("%d$"));
    for (QValueAxis *axis : {moneyX_, moneyY_}) {
        axis->setLabelsFont(defaultFont());
        axis->setTitleFont(defaultFont());
    }
    money->addAxis(moneyX_, Qt::AlignBottom);
    money->addAxis(moneyY_, Qt::AlignLeft);
    MoneySeries->attachAxis(moneyX_);
    MoneySeries->attachAxis(moneyY_);
    ChartMoney = chartView(money, QStringLiteral("Grafico dei soldi dopo ogni giro"), page);
    v->addWidget(ChartMoney);
    TabMoney = table({QStringLiteral("Giro"), QStringLiteral("Soldi")}, QStringLiteral("Soldi dopo ogni giro"), page);
    // One row is added per point, so this table keeps a fixed height of 150 and scrolls. showGame
    // fills it with fitHeight set to false.
    TabMoney->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TabMoney->setFixedHeight(150);
    v->addWidget(TabMoney);

    QChart *kinds = gameChart(QStringLiteral("Combinazioni viste e attese"));
    SeenSet = new QBarSet(QStringLiteral("Viste"), kinds);
    SeenSet->setColor(toQColor(colors::DarkRed));
    ExpectedSet = new QBarSet(QStringLiteral("Attese"), kinds);
    ExpectedSet->setColor(toQColor(colors::rgb(128, 128, 128)));
    // Each set starts with one zero per spin kind, so that showGame can replace the values by
    // index.
    for (int k = 0; k < kSpinKinds; ++k) {
        SeenSet->append(0);
        ExpectedSet->append(0);
    }
    auto *bars = new QBarSeries(kinds);
    bars->append(SeenSet);
    bars->append(ExpectedSet);
    kinds->addSeries(bars);
    auto *categories = new QBarCategoryAxis(kinds);
    // Names of two words on two lines, so that all seven fit under their bars.
    for (int k = 0; k < kSpinKinds; ++k)
        categories->append(QString::fromUtf8(spinKindName(static_cast<SpinKind>(k)))
                               .replace(QStringLiteral(" E "), QStringLiteral(" E<br>"))
                               .replace(QStringLiteral("nessun "), QStringLiteral("nessun<br>"))
                               .replace(QStringLiteral("DOPPIA "), QStringLiteral("DOPPIA<br>")));
    // showGame sets the range and then rounds it to nice numbers.
    kindsY_ = new QValueAxis(kinds);
    kindsY_->setLabelFormat(QStringLiteral("%d"));
    categories->setLabelsFont(defaultFont());
    kindsY_->setLabelsFont(defaultFont());
    kinds->addAxis(categories, Qt::AlignBottom);
    kinds->addAxis(kindsY_, Qt::AlignLeft);
    bars->attachAxis(categories);
    bars->attachAxis(kindsY_);
    // The legend sits above the bars, leaving the space below them for the two-line category
    // names.
    kinds->legend()->setAlignment(Qt::AlignTop);
    ChartKinds = chartView(kinds, QStringLiteral("Grafico delle combinazioni viste e attese"), page);
    ChartKinds->setMinimumHeight(240);
    v->addWidget(ChartKinds);
    TabKindsSeen = table({QStringLiteral("Combinazione"), QStringLiteral("Viste"), QStringLiteral("Attese")},
                         QStringLiteral("Combinazioni viste e attese"), page);
    v->addWidget(TabKindsSeen);
    v->addStretch();
    return scrolled(page, this);
}

void OddsWindow::showGame()
{
    const PlayHistory &h = game_.history();
    // The key covers the history's counts, the first point's money and the number of points. A
    // history that starts again with the same counts but a different starting sum is still drawn
    // again.
    const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6")
                            .arg(h.spins())
                            .arg(h.huntsStarted())
                            .arg(h.huntsEnded())
                            .arg(h.wrongClicks())
                            .arg(h.points().empty() ? 0 : h.points().front().money)
                            .arg(h.points().size());
    if (key == gameKey_)
        return;
    gameKey_ = key;

    const PlayHistory::Expected e = h.expected();
    const auto count = [](uint64_t n) { return text(grouped(n)); };
    const double spins = static_cast<double>(h.spins());
    // The timed-out hunts are the ended hunts minus the completed ones. The win percentage appears
    // only once there is a spin to divide by.
    std::vector<QStringList> rows = {
        {QStringLiteral("Giri"), count(h.spins())},
        {QStringLiteral("Giri vinti"),
         count(h.wins()) + (h.spins() ? QStringLiteral(" (%1)").arg(text(percent(double(h.wins()) / spins, 1)))
                                      : QString())},
        {QStringLiteral("Giri con rulli tenuti (HOLD)"), count(h.heldSpins())},
        {QStringLiteral("Cacce al simbolo iniziate"), count(h.huntsStarted())},
        {QStringLiteral("Cacce completate"), count(h.huntsCompleted())},
        {QStringLiteral("Cacce finite col tempo scaduto"), count(h.huntsEnded() - h.huntsCompleted())},
        {QStringLiteral("Clic sbagliati nelle cacce"), count(h.wrongClicks())},
        {QStringLiteral("Soldi dalle cacce"), money(static_cast<double>(h.huntMoney()), 0)},
        {QStringLiteral("Puntato nei giri"), text(dollarsText(h.staked()))},
        {QStringLiteral("Restituito dai giri"), text(dollarsText(h.returned()))},
    };
    // The return rows need at least one spin. The low end of the likely range is shown no lower
    // than 0 %, because a return cannot be negative.
    if (h.spins() > 0) {
        rows.push_back({QStringLiteral("Ritorno finora, bonus extra escluso"), text(percent(h.returnSoFar(), 2))});
        rows.push_back({QStringLiteral("Ritorno esatto della macchina per questi giri"),
                        text(percent(e.returnToPlayer, 2))});
        rows.push_back({QStringLiteral("Intervallo probabile del ritorno finora (19 volte su 20)"),
                        text("da " + percent(std::max(0.0, e.low), 1) + " a " + percent(e.high, 1))});
    }
    setRows(TabGame, rows);

    QList<QPointF> points;
    std::vector<QStringList> moneyRows;
    // The money axis starts at the first point's money and widens over all points. Its margin is
    // the larger of 10 and a twentieth of the spread. For example, money between 100 and 500 gives
    // 80 to 520 before nice numbers, and a flat line at 100 gives 90 to 110.
    double low = h.points().empty() ? 0 : h.points().front().money;
    double high = low;
    for (const MoneyPoint &p : h.points()) {
        points.append(QPointF(static_cast<double>(p.spin), p.money));
        moneyRows.push_back({QString::number(p.spin), moneyText(p.money)});
        low = std::min(low, double(p.money));
        high = std::max(high, double(p.money));
    }
    MoneySeries->replace(points);
    // The spin axis runs from 0 to at least 1, so an empty history still has a range of positive
    // width.
    moneyX_->setRange(0, std::max(1.0, static_cast<double>(h.spins())));
    moneyX_->setTickInterval(static_cast<double>(spinsBetweenLabels(h.spins())));
    const double margin = std::max(10.0, (high - low) / 20);
    moneyY_->setRange(low - margin, high + margin);
    moneyY_->applyNiceNumbers();
    setRows(TabMoney, moneyRows, false);

    std::vector<QStringList> kindRows;
    // top starts at 1, so an empty history still gets a range of 0 to 1.1. The extra tenth leaves
    // room above the tallest bar, seen or expected.
    double top = 1;
    for (int k = 0; k < kSpinKinds; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const auto seen = static_cast<double>(h.kinds()[i]);
        SeenSet->replace(k, seen);
        ExpectedSet->replace(k, e.kinds[i]);
        top = std::max({top, seen, e.kinds[i]});
        kindRows.push_back({QString::fromUtf8(spinKindName(static_cast<SpinKind>(k))), count(h.kinds()[i]),
                            text(decimals(e.kinds[i], 1))});
    }
    kindsY_->setRange(0, top * 1.1);
    kindsY_->applyNiceNumbers();
    setRows(TabKindsSeen, kindRows);
}

// ---- Tutte le partite ---------------------------------------------------------------

QWidget *OddsWindow::buildRecordPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    // showRecord fills in the date the record was begun.
    LabRecordSince = heading(QString(), page);
    v->addWidget(LabRecordSince);
    v->addWidget(sentence(QStringLiteral("Tutte le partite giocate, la partita in corso compresa. "
                                         "Una partita salvata e poi caricata di nuovo è la stessa partita: i suoi "
                                         "giri si contano una volta sola."),
                          page));
    TabRecord = table({QStringLiteral("Tutte le partite"), QStringLiteral("Valore")},
                      QStringLiteral("Tutte le partite"), page);
    v->addWidget(TabRecord);
    v->addWidget(heading(QStringLiteral("La tua fortuna contro le probabilità"), page));
    v->addWidget(sentence(QStringLiteral("Il ritorno di tutti i giri giocati, bonus extra escluso, accanto a quello "
                                         "esatto della macchina per gli stessi giri (le loro puntate, i livelli del "
                                         "bonus e i rulli tenuti). Il ritorno di chi gioca cade nell'intervallo "
                                         "probabile 19 volte su 20."),
                          page));
    TabLuck = table({QStringLiteral("Ritorno dei giri"), QStringLiteral("Valore")},
                    QStringLiteral("La tua fortuna contro le probabilità"), page);
    v->addWidget(TabLuck);
    // The heading gives the number of games that bestGames ranks.
    v->addWidget(heading(QStringLiteral("Le %1 migliori partite").arg(kBestGames), page));
    TabBestGames = table({QStringLiteral("Posto"), QStringLiteral("Soldi più alti"), QStringLiteral("Slot"),
                          QStringLiteral("Iniziata"), QStringLiteral("Giri"), QStringLiteral("Minuti"),
                          QStringLiteral("Come è finita")},
                         QStringLiteral("Le migliori partite"), page);
    TabBestGames->setAccessibleDescription(QStringLiteral("Per i soldi più alti raggiunti"));
    // The place takes the room it needs, how the game ended what is left.
    TabBestGames->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TabBestGames->horizontalHeader()->setSectionResizeMode(TabBestGames->columnCount() - 1, QHeaderView::Stretch);
    v->addWidget(TabBestGames);
    ButClearRecord = new QPushButton(QStringLiteral("Azzera il registro"), page);
    ButClearRecord->setAccessibleDescription(QStringLiteral("Cancella tutte le cifre e le migliori partite, "
                                                            "dopo una domanda"));
    // Clearing is done through clearRecord, which redraws the page only if the record was actually
    // cleared.
    connect(ButClearRecord, &QPushButton::clicked, this, &OddsWindow::clearRecord);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButClearRecord);
    buttons->addStretch();
    v->addLayout(buttons);
    v->addStretch();
    return scrolled(page, this);
}

void OddsWindow::clearRecord()
{
    // game_.clearRecord says whether the record was cleared, which the button's description says
    // follows a question. Forgetting the key makes showRecord rewrite every table. When the answer
    // is no, nothing changes.
    if (game_.clearRecord()) {
        recordKey_.clear();
        showRecord();
    }
}

void OddsWindow::showRecord()
{
    const Record &r = game_.record();
    const Figures &t = r.totals;
    // bestGames is worked out on every call, before the key is compared, because the key includes
    // each best game.
    const std::vector<GameEntry> best = bestGames(r);
    QString key = QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                      .arg(r.begun)
                      .arg(r.games)
                      .arg(t.spins)
                      .arg(t.hunts)
                      .arg(t.inspections)
                      .arg(r.bestMoney)
                      .arg(r.longestSeconds / 60)
                      .arg(t.huntMoney)
                      .arg(t.fines);
    // Each best game adds its id, best money, spins, minutes, how it ended and its slot name, so
    // any change in the ranking redraws the page.
    for (const GameEntry &g : best)
        key += QStringLiteral(" %1:%2:%3:%4:%5").arg(g.id).arg(g.bestMoney).arg(g.spins).arg(g.seconds / 60).arg(int(g.end))
               + QString::fromStdString(g.slotName);
    if (key == recordKey_)
        return;
    recordKey_ = key;

    const auto count = [](uint64_t n) { return text(grouped(n)); };
    const auto cash = [](int64_t n) { return text(dollarsText(n)); };
    // The heading gives the local date on which the record was begun.
    LabRecordSince->setText(QStringLiteral("Registro dal ") + text(localDate(r.begun)));
    setRows(TabRecord,
            {{QStringLiteral("Partite giocate"), count(r.games)},
             {QStringLiteral("Giri"), count(t.spins)},
             {QStringLiteral("Giri vinti"), count(t.wins)},
             {QStringLiteral("Puntato nei giri"), cash(t.staked)},
             {QStringLiteral("Restituito dai giri"), cash(t.returned)},
             {QStringLiteral("Cacce al simbolo giocate"), count(t.hunts)},
             {QStringLiteral("Cacce vinte"), count(t.huntsWon)},
             {QStringLiteral("Soldi dalle cacce"), (t.huntMoney > 0 ? QStringLiteral("+") : QString()) + cash(t.huntMoney)},
             {QStringLiteral("Ispezioni"), count(t.inspections)},
             {QStringLiteral("Ispezioni con multa"), count(t.fined)},
             {QStringLiteral("Multe"), cash(t.fines)},
             {QStringLiteral("Soldi più alti raggiunti"), cash(r.bestMoney)},
             {QStringLiteral("Partita più lunga in giri"), count(r.longestSpins)},
             {QStringLiteral("Partita più lunga in minuti"), count(r.longestSeconds / 60)}});

    std::vector<QStringList> luck;
    // With nothing staked there is no return to compare, so a single row says that no spin has
    // been played yet.
    if (t.staked > 0) {
        const LuckAgainstOdds l = luckAgainstOdds(t);
        // Short names, so that a narrow window shows them whole: the note
        // above the table says what each is.
        luck.push_back({QStringLiteral("Il tuo ritorno"), text(percent(l.returnToPlayer, 2))});
        luck.push_back({QStringLiteral("Ritorno esatto"), text(percent(l.exactReturn, 2))});
        luck.push_back({QStringLiteral("Intervallo probabile"),
                        text("da " + percent(std::max(0.0, l.low), 1) + " a " + percent(l.high, 1))});
        // The verdict compares the player's return with the unclamped ends of the likely range.
        // Above the high end is luckier than expected, below the low end is less lucky, and
        // anything in between is normal.
        const QString verdict = l.returnToPlayer > l.high  ? QStringLiteral("più fortunato del previsto")
                                : l.returnToPlayer < l.low ? QStringLiteral("meno fortunato del previsto")
                                                           : QStringLiteral("nella norma");
        luck.push_back({QStringLiteral("La tua fortuna"), verdict});
    } else {
        luck.push_back({QStringLiteral("Il tuo ritorno"), QStringLiteral("nessun giro ancora")});
    }
    setRows(TabLuck, luck);

    std::vector<QStringList> rows;
    int place = 0;
    // Places are counted from 1 with a degree sign. A slot below 0 is shown as "-". Otherwise the
    // slot is shown from 1 with its name made printable.
    for (const GameEntry &g : best)
        rows.push_back({QStringLiteral("%1°").arg(++place), cash(g.bestMoney),
                        g.slot < 0 ? QStringLiteral("-")
                                   : QStringLiteral("%1 \"%2\"")
                                         .arg(g.slot + 1)
                                         .arg(QString::fromStdString(printableText(g.slotName))),
                        text(localDate(g.started)), count(g.spins), count(g.seconds / 60),
                        QString::fromUtf8(gameEndText(g.end))});
    // Without any games, a single cell says so. The other columns of that row are not written.
    if (rows.empty())
        rows.push_back({QStringLiteral("Nessuna partita ancora")});
    setRows(TabBestGames, rows);
}

}  // namespace borvantia

// What this module is, read by the game from the file before it loads it.
namespace {
// gnu::section puts the text in its own named section of the file, where it can be read without
// loading the module. gnu::used keeps it there even though no code refers to it. Its size is fixed
// by kOddsDoorSize.
[[gnu::used, gnu::section("borvantia_odds_door")]] const char kDoor[borvantia::kOddsDoorSize] =
    BORVANTIA_ODDS_DOOR_TEXT;
}  // namespace

// The program opens the window through this, once it has loaded this module:
// the one symbol the module exports.
extern "C" Q_DECL_EXPORT QWidget *borvantia_make_odds_window(const borvantia::OddsView &game,
                                                             const borvantia::OddsWindowOptions &options,
                                                             QWidget *parent)
{
    // The caller gets a new window parented to `parent`, when one is given. Closing the window
    // only hides it, so it can be shown again with its pages as they were.
    return new borvantia::OddsWindow(game, options, parent);
}
