#include "qmpan/main_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string_view>

#include "interpret/notes.h"
#include "interpret/program_texts.h"
#include "qmdetail/palace_detail_window.h"
#include "qmexport/picture_commands.h"
#include "qmpan/chart_page.h"
#include "qmpan/date_page.h"
#include "qmpan/emblem.h"
#include "qmpan/links.h"
#include "qmpan/moment_step.h"

namespace qmpan {
namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Page numbers of the two tab controls.
constexpr int QimenPage = 0;   // 选择夹1: 奇门
constexpr int TaiyiPage = 1;   // 选择夹1: 太乙
constexpr int AboutPage = 2;   // 选择夹1: 六壬
constexpr int DateTab = 0;     // 选择夹2: 首页
constexpr int ChartTab = 1;    // 选择夹2: 排盘
constexpr int ClassicTab = 2;  // 选择夹2: 太白阴经

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

QPlainTextEdit* makeReadOnlyText(QWidget* parent, const char* name, std::string_view text) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setReadOnly(true);
    box->setPlainText(fromUtf8(text));
    return box;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      pictures_(std::make_unique<qmexport::PictureCommands>()) {
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("澄衡阁 - 排盘系统 Ver 内测版    （使用中的问题与建议，欢迎到交流论坛留言）"));
    setWindowFlag(Qt::WindowStaysOnTopHint, false);

    buildMenu();

    innerTabs_ = new QTabWidget();
    innerTabs_->setObjectName(QStringLiteral("选择夹2"));
    datePage_ = new DatePage();
    chartPage_ = new ChartPage();
    innerTabs_->addTab(datePage_, QStringLiteral("首页"));
    innerTabs_->addTab(chartPage_, QStringLiteral("排盘"));
    innerTabs_->addTab(makeReadOnlyText(nullptr, "编辑框2", interpret::taibaiChapterText()), QStringLiteral("太白阴经"));

    outerTabs_ = new QTabWidget();
    outerTabs_->setObjectName(QStringLiteral("选择夹1"));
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

    connect(datePage_, &DatePage::chaiBuRequested, this, [this] { startChart(chart::ChartMethod::ChaiBu); });
    connect(datePage_, &DatePage::yinPanRequested, this, [this] { startChart(chart::ChartMethod::YinPan); });
    connect(datePage_, &DatePage::tianYiRequested, this, [this] { outerTabs_->setCurrentIndex(TaiyiPage); });
    connect(chartPage_, &ChartPage::previousRequested, this, &MainWindow::previousChart);
    connect(chartPage_, &ChartPage::nextRequested, this, &MainWindow::nextChart);
    connect(chartPage_, &ChartPage::backRequested, this, &MainWindow::returnToDatePage);
    connect(chartPage_, &ChartPage::forumRequested, this, [this] { openUrl_(forumUrl()); });
    connect(chartPage_, &ChartPage::copyPictureRequested, this, &MainWindow::copyPicture);
    connect(chartPage_, &ChartPage::savePictureRequested, this, &MainWindow::savePicture);
    connect(chartPage_, &ChartPage::palaceEntered, this, &MainWindow::hoverPalace);
    connect(chartPage_, &ChartPage::palaceDoubleClicked, this, &MainWindow::showPalaceDetail);

    // ← and → step the chart while the chart page is in front.
    previousKey_ = new QShortcut(QKeySequence(Qt::Key_Left), this);
    nextKey_ = new QShortcut(QKeySequence(Qt::Key_Right), this);
    connect(previousKey_, &QShortcut::activated, this, &MainWindow::previousChart);
    connect(nextKey_, &QShortcut::activated, this, &MainWindow::nextChart);
    const auto updateKeys = [this] {
        const bool onChart = outerTabs_->currentIndex() == QimenPage && innerTabs_->currentIndex() == ChartTab;
        previousKey_->setEnabled(onChart);
        nextKey_->setEnabled(onChart);
    };
    connect(innerTabs_, &QTabWidget::currentChanged, this, updateKeys);
    connect(outerTabs_, &QTabWidget::currentChanged, this, updateKeys);
    updateKeys();

    resize(800, 600);
    returnToDatePage();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("程序"));
    menu->setObjectName(QStringLiteral("程序"));
    menu->addAction(QStringLiteral("软件交流论坛"), this, [this] { openUrl_(forumUrl()); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("软件QQ群"), this, [this] { openUrl_(userGroupUrl()); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("关于"));
}

QWidget* MainWindow::buildLeftColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    QPushButton* qimen = makeButton(column, "按钮1", "奇门起局");
    QPushButton* about = makeButton(column, "按钮3", "关于软件");
    QPushButton* classic = makeButton(column, "按钮4", "太白阴经 (卷九)");
    QPushButton* tianYiGroup = makeButton(column, "按钮10", "加入天乙QQ群交流");
    QPushButton* userGroup = makeButton(column, "按钮5", "加入QQ群交流");
    for (QPushButton* button : {qimen, about, classic, tianYiGroup}) layout->addWidget(button);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("版本信息："), column));
    QPlainTextEdit* version = makeReadOnlyText(column, "编辑框1", interpret::versionText());
    version->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(version, 1);
    layout->addWidget(userGroup);

    const int width = qMax(classic->sizeHint().width(), tianYiGroup->sizeHint().width()) + 8;
    column->setFixedWidth(width);

    connect(qimen, &QPushButton::clicked, this, &MainWindow::showQimenDatePage);
    connect(about, &QPushButton::clicked, this, [this] { outerTabs_->setCurrentIndex(AboutPage); });
    connect(classic, &QPushButton::clicked, this, [this] {
        outerTabs_->setCurrentIndex(QimenPage);
        innerTabs_->setCurrentIndex(ClassicTab);
    });
    connect(tianYiGroup, &QPushButton::clicked, this, [this] { openUrl_(tianYiGroupUrl()); });
    connect(userGroup, &QPushButton::clicked, this, [this] { openUrl_(userGroupUrl()); });
    return column;
}

QWidget* MainWindow::buildTianYiPage() {
    auto* tabs = new QTabWidget();
    tabs->setObjectName(QStringLiteral("选择夹3"));
    auto* page = new QWidget();
    tabs->addTab(page, QStringLiteral("首页"));

    auto* title = new QLabel(fromUtf8(interpret::tianYiIntroTitle()), page);
    title->setObjectName(QStringLiteral("天乙标题"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() > 0 ? titleFont.pointSizeF() * 1.8 : 18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* picture = new PictureBox(paintLuoshuPicture, page);
    picture->setObjectName(QStringLiteral("天乙图片"));
    picture->setMinimumSize(140, 140);

    const auto makeText = [page](const char* name, std::string_view text) {
        auto* label = new QLabel(fromUtf8(text), page);
        label->setObjectName(QString::fromUtf8(name));
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    QLabel* first = makeText("天乙说明1", interpret::tianYiIntroText1());
    QLabel* second = makeText("天乙说明2", interpret::tianYiIntroText2());

    QPushButton* enter = makeButton(page, "按钮11", "进入起局");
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

    auto* description = new QLabel(fromUtf8(interpret::aboutText()));
    description->setObjectName(QStringLiteral("标签10"));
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

void MainWindow::showQimenDatePage() {
    outerTabs_->setCurrentIndex(QimenPage);
    innerTabs_->setCurrentIndex(DateTab);
}

void MainWindow::showChartPage() {
    outerTabs_->setCurrentIndex(QimenPage);
    innerTabs_->setCurrentIndex(ChartTab);
}

void MainWindow::requestChart() {
    if (!method_) return;
    chartPage_->showChart(chart::computeChart(datePage_->enteredMoment(), *method_));
    // A new chart under a still mouse: the palace there may hold a new pair.
    const QString underMouse = chartPage_->palaceUnderMouse();
    if (!underMouse.isEmpty()) hoverPalace(underMouse);
}

void MainWindow::startChart(chart::ChartMethod method) {
    method_ = method;
    requestChart();
    if (method == chart::ChartMethod::TianYi) showQimenDatePage();
    showChartPage();
}

void MainWindow::stepChart(int hours) {
    chartPage_->resetMarkers();
    const calendar::CivilMoment target = stepByHours(datePage_->enteredMoment(), hours);
    datePage_->showMoment(target);
    requestChart();
}

void MainWindow::previousChart() { stepChart(-2); }
void MainWindow::nextChart() { stepChart(2); }

void MainWindow::returnToDatePage() {
    innerTabs_->setCurrentIndex(DateTab);
    datePage_->showNow();
    chartPage_->resetMarkers();
}

void MainWindow::hoverPalace(const QString& trigram) {
    const ShownPalace shown = chartPage_->shownPalace(trigram);
    if (shown.trigram.isEmpty()) return;
    const QString key = shown.heavenStem + QStringLiteral("加") + shown.earthStem;
    if (key == hoverKey_) return;
    chartPage_->infoBox()->setPlainText(fromUtf8(interpret::stemCombinationText(key.toStdString())));
    hoverKey_ = key;
}

void MainWindow::showPalaceDetail(const QString& trigram) {
    const ShownPalace shown = chartPage_->shownPalace(trigram);
    if (shown.trigram.isEmpty()) return;
    if (!detail_) detail_ = new qmdetail::PalaceDetailWindow(this);
    detail_->showPalace({shown.trigram, shown.heavenStem, shown.earthStem, shown.hiddenStem, shown.spirit,
                         shown.star, shown.gate});
    detail_->show();
    detail_->raise();
    detail_->activateWindow();
}

void MainWindow::setPictureCommands(std::unique_ptr<qmexport::PictureCommands> commands) {
    if (commands) pictures_ = std::move(commands);
}

// Both picture commands capture the inner tab control, whichever page it shows.
void MainWindow::copyPicture() { pictures_->copyPicture(innerTabs_, this); }

void MainWindow::savePicture() { pictures_->savePicture(innerTabs_, this); }

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closing();
}

}  // namespace qmpan
