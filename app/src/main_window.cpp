#include "qmpan/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <string_view>

#include "qmpan/case_texts.h"
#include "board_style.h"
#include "calendar/civil_second.h"
#include "interpret/notes.h"
#include "interpret/program_texts.h"
#include "qmdetail/palace_detail_window.h"
#include "qmexport/export_texts.h"
#include "qmexport/picture_commands.h"
#include "qmexport/picture_name.h"
#include "place/reading.h"
#include "qmpan/case_page.h"
#include "qmpan/case_store.h"
#include "qmpan/chart_page.h"
#include "qmpan/chart_session.h"
#include "qmpan/date_page.h"
#include "qmpan/place_control.h"
#include "qmpan/emblem.h"
#include "qmpan/moment_step.h"
#include "qmpan/object_names.h"
#include "qmpan/palace_view.h"
#include "qmpan/program_settings.h"
#include "qmpan/reading_guide_page.h"
#include "qmpan/screen_fit.h"
#include "qmpan/search_dialog.h"
#include "qtext/qt_text.h"

namespace qmpan {
namespace {

// The main window's size at its first start, when the screen has room.
constexpr QSize PreferredSize(960, 680);

QPushButton* makeButton(QWidget* parent, names::Name name, const char* caption) {
    auto* button = new QPushButton(qt(caption), parent);
    button->setObjectName(qt(name));
    return button;
}

QPlainTextEdit* makeReadOnlyText(QWidget* parent, names::Name name, std::string_view text) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(qt(name));
    box->setReadOnly(true);
    box->setPlainText(qt(text));
    return box;
}

// A link control opens its page, or, in a build without the address, is
// disabled and says so.
template <class Control>
void setUpLink(Control* control, const QUrl& url) {
    const bool known = url.isValid() && !url.isEmpty();
    control->setEnabled(known);
    control->setToolTip(known ? url.toString() : QStringLiteral("此版本没有设置这个链接的地址。"));
}

const QScreen* screenAround(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      method_(settings::lastMethod().value_or(chart::ChartMethod::ChaiBu)),
      session_(new ChartSession(settings::calendarMode(), this)),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      clock_([] { return QDateTime::currentDateTime(); }),
      pictures_(std::make_unique<qmexport::PictureCommands>()) {
    setObjectName(qt(names::MainWindow));
    setWindowTitle(QStringLiteral("澄衡阁 - 排盘系统 Ver 内测版    （使用中的问题与建议，欢迎到交流论坛留言）"));
    setWindowFlag(Qt::WindowStaysOnTopHint, false);

    buildMenus();

    innerTabs_ = new QTabWidget();
    innerTabs_->setObjectName(qt(names::InnerTabs));
    datePage_ = new DatePage();
    chartPage_ = new ChartPage();
    chartPage_->setGeneralRingShown(settings::generalRingShown());
    chartPage_->setBuildingStarRingShown(settings::buildingStarRingShown());
    innerTabs_->addTab(datePage_, QStringLiteral("首页"));
    innerTabs_->addTab(chartPage_, QStringLiteral("排盘"));
    innerTabs_->addTab(makeReadOnlyText(nullptr, names::ClassicText, interpret::taibaiChapterText()), QStringLiteral("太白阴经"));
    caseStore_ = new CaseStore(this);
    casePage_ = new CasePage(caseStore_);
    innerTabs_->addTab(casePage_, QStringLiteral("案例库"));
    innerTabs_->addTab(new ReadingGuidePage(), qt(interpret::readingGuideTitle()));
    innerTabs_->addTab(makeReadOnlyText(nullptr, names::SetUpMethodsText, interpret::setUpMethodsText()),
                       qt(interpret::setUpMethodsTitle()));
    const int timePlaceTab = innerTabs_->addTab(makeReadOnlyText(nullptr, names::TimeAndPlaceText, interpret::timeAndPlaceText()),
                                                qt(interpret::timeAndPlaceTitle()));

    outerTabs_ = new QTabWidget();
    outerTabs_->setObjectName(qt(names::OuterTabs));
    outerTabs_->addTab(innerTabs_, QStringLiteral("奇门"));
    outerTabs_->addTab(buildTianYiPage(), QStringLiteral("太乙"));
    outerTabs_->addTab(buildAboutPage(), QStringLiteral("六壬"));

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(buildLeftColumn(), 0);
    layout->addWidget(outerTabs_, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(qt(names::StatusBar));

    connect(datePage_, &DatePage::methodRequested, this, [this](chart::ChartMethod method) {
        if (method != chart::ChartMethod::TianYi) return startChart(method);
        // 天乙 goes through its introduction page, whose 进入起局 reads the
        // date again; a date that does not exist is reported before the
        // page is shown.
        if (enteredMoment()) outerTabs_->setCurrentIndex(TaiyiPage);
    });
    connect(datePage_, &DatePage::nowRequested, this, &MainWindow::chartNow);
    // The place and clock row: remembered, and applied at once to the chart shown.
    PlaceControl* placeControl = datePage_->placeControl();
    placeControl->setRules(PlaceControl::storedRules());
    session_->setRules(placeControl->rules());
    connect(placeControl, &PlaceControl::rulesChanged, this, [this, placeControl] {
        PlaceControl::storeRules(placeControl->rules());
        session_->setRules(placeControl->rules());
        if (search_) search_->showRules();
    });
    connect(placeControl, &PlaceControl::noteRequested, this,
            [this, timePlaceTab] { innerTabs_->setCurrentIndex(timePlaceTab); });
    connect(datePage_, &DatePage::plotRequested, this, [this] { startChart(method_); });
    connect(chartPage_, &ChartPage::nowRequested, this, &MainWindow::chartNow);
    connect(chartPage_, &ChartPage::backRequested, this, &MainWindow::returnToDatePage);
    connect(chartPage_, &ChartPage::forumRequested, this, [this] { openUrl_(links_.forum); });
    connect(chartPage_, &ChartPage::palaceDoubleClicked, this, &MainWindow::showPalaceDetail);
    connect(casePage_, &CasePage::openRequested, this, &MainWindow::showCase);
    connect(innerTabs_, &QTabWidget::currentChanged, this, &MainWindow::followCasePage);
    connect(outerTabs_, &QTabWidget::currentChanged, this, &MainWindow::followCasePage);
    connect(chartPage_, &ChartPage::searchRequested, this, &MainWindow::showSearchDialog);
    connect(chartPage_, &ChartPage::ringSwitchesChanged, this, [this] {
        settings::setGeneralRingShown(chartPage_->generalRingShown());
        settings::setBuildingStarRingShown(chartPage_->buildingStarRingShown());
    });
    connect(session_, &ChartSession::shown, this, &MainWindow::presentChart);
    connect(session_, &ChartSession::calendarModeChanged, this, &MainWindow::followCalendarMode);

    pictures_->setLastSaveFolder(settings::lastSaveFolder());
    buildShortcuts();
    setLinks(builtInLinks());
    placeOnScreen();
    returnToDatePage();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("程序"));
    menu->setObjectName(qt(names::ProgramMenu));
    menu->setToolTipsVisible(true);
    forumAction_ = menu->addAction(QStringLiteral("软件交流论坛"), this, [this] { openUrl_(links_.forum); });
    menu->addSeparator();
    userGroupAction_ = menu->addAction(QStringLiteral("软件QQ群"), this, [this] { openUrl_(links_.userGroup); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("关于"), this, &MainWindow::showAboutPage);
    menu->addSeparator();
    QAction* quit = menu->addAction(QStringLiteral("退出"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // 历法: where the solar terms and new moons come from.
    QMenu* calendarMenu = menuBar()->addMenu(QStringLiteral("历法"));
    calendarMenu->setObjectName(qt(names::CalendarMenu));
    calendarMenu->setToolTipsVisible(true);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    const auto addMode = [&](names::Name name, const char* caption, const char* tip, calendar::CalendarMode mode) {
        QAction* action = calendarMenu->addAction(qt(caption));
        action->setObjectName(qt(name));
        action->setToolTip(qt(tip));
        action->setCheckable(true);
        action->setChecked(mode == session_->calendarMode());
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode] { setCalendarMode(mode); });
        return action;
    };
    astronomicalAction_ = addMode(names::AstronomicalAction, "天文精确", "节气与朔日按太阳、月亮的实际位置推算",
                                 calendar::CalendarMode::Astronomical);
    formulaAction_ = addMode(names::FormulaAction, "经典公式", "节气与朔日按传统的近似公式推算",
                             calendar::CalendarMode::Formula);
    buildCaseMenu();

    QMenu* searchMenu = menuBar()->addMenu(QStringLiteral("择时"));
    searchMenu->setObjectName(qt(names::SearchMenu));
    searchMenu->addAction(QStringLiteral("查找合适的时辰…"), this, &MainWindow::showSearchDialog)
        ->setObjectName(qt(names::SearchAction));
}

void MainWindow::buildShortcuts() {
    auto* now = new QAction(this);
    now->setShortcut(QKeySequence(Qt::Key_F5));
    connect(now, &QAction::triggered, this, &MainWindow::chartNow);
    addAction(now);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (detail_) detail_->close();
    });
    buildChartCommands();
}

QWidget* MainWindow::buildLeftColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    QPushButton* qimen = makeButton(column, names::QimenButton, "奇门起局");
    QPushButton* about = makeButton(column, names::AboutButton, "关于软件");
    QPushButton* classic = makeButton(column, names::ClassicButton, "太白阴经 (卷九)");
    tianYiGroupButton_ = makeButton(column, names::TianYiGroupButton, "加入天乙QQ群交流");
    userGroupButton_ = makeButton(column, names::UserGroupButton, "加入QQ群交流");
    for (QPushButton* button : {qimen, about, classic, tianYiGroupButton_}) layout->addWidget(button);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("版本信息："), column));
    QPlainTextEdit* version = makeReadOnlyText(column, names::VersionText, interpret::versionText());
    version->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(version, 1);
    layout->addWidget(userGroupButton_);

    const int width = qMax(classic->sizeHint().width(), tianYiGroupButton_->sizeHint().width()) + 8;
    column->setFixedWidth(width);

    connect(qimen, &QPushButton::clicked, this, &MainWindow::showQimenDatePage);
    connect(about, &QPushButton::clicked, this, &MainWindow::showAboutPage);
    connect(classic, &QPushButton::clicked, this, [this] {
        outerTabs_->setCurrentIndex(QimenPage);
        innerTabs_->setCurrentIndex(ClassicTab);
    });
    connect(tianYiGroupButton_, &QPushButton::clicked, this, [this] { openUrl_(links_.tianYiGroup); });
    connect(userGroupButton_, &QPushButton::clicked, this, [this] { openUrl_(links_.userGroup); });
    return column;
}

QWidget* MainWindow::buildTianYiPage() {
    auto* tabs = new QTabWidget();
    tabs->setObjectName(qt(names::TianYiTabs));
    auto* page = new QWidget();
    tabs->addTab(page, QStringLiteral("首页"));

    auto* title = new QLabel(qt(interpret::tianYiIntroTitle()), page);
    title->setObjectName(qt(names::TianYiTitle));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() > 0 ? titleFont.pointSizeF() * 1.8 : 18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* picture = new PictureBox(paintLuoshuPicture, page);
    picture->setObjectName(qt(names::TianYiPicture));
    picture->setMinimumSize(140, 140);

    const auto makeText = [page](names::Name name, std::string_view text) {
        auto* label = new QLabel(qt(text), page);
        label->setObjectName(qt(name));
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    QLabel* first = makeText(names::TianYiText1, interpret::tianYiIntroText1());
    QLabel* second = makeText(names::TianYiText2, interpret::tianYiIntroText2());

    QPushButton* enter = makeButton(page, names::TianYiEnterButton, "进入起局");
    enter->setMinimumHeight(enter->sizeHint().height() * 3 / 2);
    connect(enter, &QPushButton::clicked, this, [this] { startChart(chart::ChartMethod::TianYi); });

    auto* texts = new QVBoxLayout();
    texts->setSpacing(10);
    texts->addWidget(first);
    texts->addWidget(second);
    texts->addStretch(1);
    texts->addWidget(enter, 0, Qt::AlignLeft);

    auto* body = new QHBoxLayout();
    body->setSpacing(16);
    body->addWidget(picture, 2);
    body->addLayout(texts, 3);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addLayout(body, 1);
    return tabs;
}

QWidget* MainWindow::buildAboutPage() {
    auto* page = new QWidget();
    auto* caption = new QLabel(QStringLiteral("关于 软件"), page);
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    captionFont.setPointSizeF(captionFont.pointSizeF() > 0 ? captionFont.pointSizeF() * 1.4 : 14);
    caption->setFont(captionFont);

    auto* description = new QLabel(qt(interpret::aboutText()));
    description->setObjectName(qt(names::AboutText));
    description->setWordWrap(true);
    description->setTextFormat(Qt::PlainText);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(description);
    // The text sits on the page itself, not on a panel of its own.
    scroll->viewport()->setAutoFillBackground(false);
    description->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(caption);
    layout->addWidget(scroll, 1);
    return page;
}

qmdetail::PalaceDetailWindow* MainWindow::detailWindow() const { return detail_.data(); }
SearchDialog* MainWindow::searchDialog() const { return search_.data(); }

// One 择时 dialog, kept above the main window. Its range starts today.
void MainWindow::showSearchDialog() {
    if (!search_) {
        const calendar::CivilMoment now = typedNow();
        search_ = new SearchDialog(QDate(now.year, now.month, now.day), this);
        search_->setCalendarModeSource([this] { return session_->calendarMode(); });
        search_->setRulesSource([this] { return session_->rules(); });
        connect(search_, &SearchDialog::chartRequested, this, [this](const calendar::CivilMoment& m, chart::ChartMethod method) {
            showChartOf(m, method);
            activateWindow();  // so that ← and → step from the chart shown
        });
        // Beside the main window when the screen has room; else in the
        // screen's lower right corner, where it leaves the header lines and
        // the top of the board in sight. Its size is the one it will show
        // with: at least what its rows and results need, at most the screen.
        const QMargins margins = frameMargins();
        const QRect anchor = frameGeometry();
        const QRect available = screenAround(anchor.center())->availableGeometry();
        search_->layout()->activate();
        search_->resize(search_->size()
                            .expandedTo(search_->minimumSizeHint())
                            .boundedTo(available.size().shrunkBy(margins)));
        QRect frame = frameBeside(anchor, search_->size().grownBy(margins), available);
        if (frame.intersects(anchor)) {
            frame.moveBottomRight(available.bottomRight());
            frame = fitInside(frame, available);
        }
        search_->move(frame.topLeft());
    }
    search_->show();
    search_->raise();
    search_->activateWindow();
}

void MainWindow::showChartOf(const calendar::CivilMoment& moment, chart::ChartMethod method) {
    session_->show(moment, method);
    showChartPage();
}

void MainWindow::setLinks(const Links& links) {
    links_ = links;
    setUpLink(forumAction_, links.forum);
    setUpLink(chartPage_->forumButton(), links.forum);
    setUpLink(userGroupAction_, links.userGroup);
    setUpLink(userGroupButton_, links.userGroup);
    setUpLink(tianYiGroupButton_, links.tianYiGroup);
}

// The frame the window manager gave the window, once it is shown; before
// that, the one it had last time, or an assumed one.
QMargins MainWindow::frameMargins() const {
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins known(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom());
    if (!known.isNull()) return known;
    return settings::windowFrameMargins().value_or(AssumedFrameMargins);
}

// A remembered geometry is restored, and pulled back onto the screen if it
// no longer fits there (a smaller or missing monitor, a larger scale); the
// first start takes the preferred size, or what the screen has room for.
void MainWindow::placeOnScreen() {
    const QMargins margins = frameMargins();
    const QByteArray remembered = settings::windowGeometry();
    if (!remembered.isEmpty() && restoreGeometry(remembered)) {
        if (isMaximized() || isFullScreen()) return;
        const QRect frame = geometry().marginsAdded(margins);
        const QRect fitted = fitInside(frame, screenAround(frame.center())->availableGeometry());
        if (fitted != frame) setGeometry(fitted.marginsRemoved(margins));
        return;
    }
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    setGeometry(centredFrame(PreferredSize.grownBy(margins), available).marginsRemoved(margins));
}

void MainWindow::showQimenDatePage() {
    outerTabs_->setCurrentIndex(QimenPage);
    innerTabs_->setCurrentIndex(DateTab);
}

void MainWindow::showChartPage() {
    outerTabs_->setCurrentIndex(QimenPage);
    innerTabs_->setCurrentIndex(ChartTab);
}

void MainWindow::showAboutPage() { outerTabs_->setCurrentIndex(AboutPage); }

std::optional<calendar::CivilMoment> MainWindow::enteredMoment() {
    const DateEntry entry = datePage_->entry();
    if (!entry.moment) {
        reportEntryProblem(entry);
        return std::nullopt;
    }
    // A reading the place's clock skipped or showed twice is never moved.
    const place::ZoneReading reading = place::clockReadingOf(*entry.moment, datePage_->placeControl()->rules());
    if (reading.kind == place::ClockKind::NoZone) {
        // A city's clock needs the zone data; without it the moment would be
        // read as Beijing time, another moment.
        reportEntryProblem(DateEntry{std::nullopt, DateField::Hour,
                                     QStringLiteral("本程序没有找到这座城市所在时区的资料，无法按它的钟表时间起局。"
                                                    "请改为手动输入经度。")});
        return std::nullopt;
    }
    if (reading.kind == place::ClockKind::Skipped || reading.kind == place::ClockKind::Repeated) {
        DateEntry fault{std::nullopt, DateField::Hour,
                        reading.kind == place::ClockKind::Skipped
                            ? QStringLiteral("这一时刻当地实行夏令时拨快了钟表，钟表上并不存在。请改填钟表实际显示的时间，"
                                             "或取消“夏令时”，按当地标准时间输入。")
                            : QStringLiteral("这一时刻当地夏令时结束、钟表拨回，同一读数出现了两次。请取消“夏令时”，"
                                             "按当地标准时间输入，以指明是哪一次。")};
        reportEntryProblem(fault);
        return std::nullopt;
    }
    datePage_->clearProblem();
    return entry.moment;
}

// The chart shown stays; the date page says what is wrong and the box at
// fault takes the focus.
void MainWindow::reportEntryProblem(const DateEntry& entry) {
    showQimenDatePage();
    datePage_->showProblem(entry);
}

// Every chart the session shows comes on screen here: the page draws it
// (and hides the marks it does not set), the boxes show its moment, the
// detail window follows, and the commands on it come alive.
void MainWindow::presentChart(const chart::Chart& chart, const chart::ChartRequest& request) {
    chartPage_->showChart(chart);
    datePage_->showMoment(request.moment);
    datePage_->clearProblem();
    refreshDetail();
    updateChartCommands();
}

void MainWindow::startChart(chart::ChartMethod method) {
    const std::optional<calendar::CivilMoment> moment = enteredMoment();
    if (!moment) return;
    method_ = method;
    settings::setLastMethod(method);
    session_->show(*moment, method);
    showChartPage();
}

void MainWindow::chartNow() {
    session_->show(typedNow(), method_);
    showChartPage();
}

// Steps the chart shown, or, before the first chart, the boxes. A step that
// would leave the years charted says so instead.
void MainWindow::stepChart(int hours) {
    if (session_->hasChart()) {
        if (!session_->step(hours)) statusBar()->showMessage(stepRefusal(hours), StatusMessageTime);
        return;
    }
    const std::optional<calendar::CivilMoment> entered = enteredMoment();
    if (!entered) return;
    if (const std::optional<calendar::CivilMoment> to = stepWithinYears(*entered, hours)) {
        datePage_->showMoment(*to);
        updateChartCommands();
    } else {
        statusBar()->showMessage(stepRefusal(hours), StatusMessageTime);
    }
}

// "Now" as moments are typed: the reading of the clock the place's rules
// type on (Beijing time by default), whatever the computer's own zone.
calendar::CivilMoment MainWindow::typedNow() const {
    return place::typedMomentAt(calendar::unixEpochCivilSecond() + clock_().toSecsSinceEpoch(), session_->rules());
}

void MainWindow::previousChart() { stepChart(-2); }
void MainWindow::nextChart() { stepChart(2); }

void MainWindow::returnToDatePage() {
    innerTabs_->setCurrentIndex(DateTab);
    datePage_->showMoment(typedNow());
    datePage_->clearProblem();
    chartPage_->resetMarkers();
}

calendar::CalendarMode MainWindow::calendarMode() const { return session_->calendarMode(); }

void MainWindow::setCalendarMode(calendar::CalendarMode mode) {
    (mode == calendar::CalendarMode::Formula ? formulaAction_ : astronomicalAction_)->setChecked(true);
    session_->setCalendarMode(mode);
}

// The session took another calendar mode: from the menu, or from a case
// saved with it.
void MainWindow::followCalendarMode(calendar::CalendarMode mode) {
    (mode == calendar::CalendarMode::Formula ? formulaAction_ : astronomicalAction_)->setChecked(true);
    settings::setCalendarMode(mode);
    statusBar()->showMessage(QStringLiteral("历法：") + calendarModeText(mode), StatusMessageTime);
}

QString MainWindow::shownChartName() const {
    const std::optional<chart::Chart>& chart = chartPage_->shownChart();
    if (!session_->request() || !chart) return {};
    return qt(chart::methodText(session_->request()->method)) + QLatin1Char(' ') + qt(chart->header.civilDateLine);
}

void MainWindow::showPalaceDetail(const QString& trigram) {
    if (!chartPage_->palaceView(trigram)) return;
    if (!detail_) {
        detail_ = new qmdetail::PalaceDetailWindow(this);
        attachChartKeys(detail_);
    }
    fillDetail(trigram);
    placeDetailBeside(trigram);
    detail_->show();
    detail_->raise();
    detail_->activateWindow();
}

// The open detail window follows the chart: same palace, new chart.
void MainWindow::refreshDetail() {
    if (detail_) fillDetail(detail_->trigram());
}

// The detail window shows the palace of the chart drawn, or of the still
// picture before the first chart.
void MainWindow::fillDetail(const QString& trigram) {
    const PalaceView* view = chartPage_->palaceView(trigram);
    if (!view) return;
    if (const std::optional<chart::Chart>& chart = chartPage_->shownChart()) {
        detail_->showPalace(*chart, view->ringIndex(), shownChartName());
    } else {
        detail_->showPalace(view->cell());
    }
}

void MainWindow::placeDetailBeside(const QString& trigram) {
    const PalaceView* view = chartPage_->palaceView(trigram);
    if (!view || !view->isVisible()) return;
    const QRect anchor(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QMargins margins = frameMargins();
    const QRect available = screenAround(anchor.center())->availableGeometry();
    const QRect frame = frameBeside(anchor, detail_->size().grownBy(margins), available);
    detail_->resize(frame.size().shrunkBy(margins));
    detail_->move(frame.topLeft());
}

void MainWindow::setPictureCommands(std::unique_ptr<qmexport::PictureCommands> commands) {
    if (!commands) return;
    pictures_ = std::move(commands);
    pictures_->setLastSaveFolder(settings::lastSaveFolder());
}

// Both picture commands capture the inner tab control, whichever page it
// shows. A failure is shown in a box by the command itself; a copy that
// worked is only confirmed in the status bar.
void MainWindow::copyPicture() {
    if (refused(ChartCommand::CopyPicture)) return;
    if (pictures_->copyPicture(innerTabs_, this)) {
        statusBar()->showMessage(qmexport::texts::kCopySucceeded.toString(), StatusMessageTime);
    }
}

// The dialog suggests a name from the chart drawn and starts in the folder
// of the last picture saved, in this run or an earlier one.
void MainWindow::savePicture() {
    if (refused(ChartCommand::SavePicture)) return;
    const std::optional<chart::Chart>& chart = chartPage_->shownChart();
    const QString path = pictures_->savePicture(innerTabs_, this, chart ? qmexport::suggestedPictureName(*chart) : QString());
    if (!path.isEmpty()) settings::setLastSaveFolder(pictures_->lastSaveFolder());
}

void MainWindow::copyChartText() {
    if (refused(ChartCommand::CopyText)) return;
    if (pictures_->copyChartText(*chartPage_->shownChart(), this)) {
        statusBar()->showMessage(qmexport::texts::kTextCopySucceeded.toString(), StatusMessageTime);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    settings::setWindowGeometry(saveGeometry());
    settings::setWindowFrameMargins(frameMargins());
    if (detail_) detail_->close();
    casePage_->leave();
    event->accept();
    emit closing();
}

}  // namespace qmpan
