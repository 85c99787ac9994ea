// qmpan: the desktop program. Shows the splash, then the main window; closing
// the main window ends the program.
//
// --help and --version answer on the terminal without opening a display.
// --cases-db PATH keeps the case library in another file than the default.
// Hidden options:
//   qmpan --screenshot chart.png --method 拆补 --at 2024-03-05T14:07 [--detail 震 detail.png]
//     renders one chart without the splash and saves a picture of the main
//     window (and of the detail window of one palace);
//   qmpan --write-icon qmpan.png
//     writes the program's icon (256 × 256), as the build installs it.
#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QIcon>
#include <QPixmap>
#include <QTextStream>
#include <cstdio>
#include <string_view>

#include "cases/case_library.h"
#include "chart/chart.h"
#include "qmdetail/palace_detail_window.h"
#include "qmpan/date_page.h"
#include "qmpan/emblem.h"
#include "qmpan/main_window.h"
#include "qmpan/program_start.h"
#include "qmpan/qt_translations.h"
#ifdef Q_OS_WIN
#include "place/zone.h"
#include "windows/terminal_output.h"
#endif

namespace {

constexpr int IconSide = 256;

// The names QSettings files the user's settings under, and the version.
void describeProgram() {
    QCoreApplication::setOrganizationName(QStringLiteral("qmpan"));
    QCoreApplication::setApplicationName(QStringLiteral("qmpan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QMPAN_VERSION));
}

// The options every run understands; the hidden ones serve the build and
// the documentation.
struct Options {
    QCommandLineOption screenshot{QStringLiteral("screenshot"), QString(), QStringLiteral("file")};
    QCommandLineOption method{QStringLiteral("method"), QString(), QStringLiteral("method"), QStringLiteral("拆补")};
    QCommandLineOption at{QStringLiteral("at"), QString(), QStringLiteral("moment")};
    QCommandLineOption detail{QStringLiteral("detail"), QString(), QStringLiteral("palace")};
    QCommandLineOption writeIcon{QStringLiteral("write-icon"), QString(), QStringLiteral("file")};
    QCommandLineOption casesDb{QStringLiteral("cases-db"), QString(), QStringLiteral("path")};

    void addTo(QCommandLineParser& parser) {
        parser.setApplicationDescription(
            QStringLiteral("澄衡阁国学排盘系统：按%1等方法排奇门遁甲盘。\nPlots Qimen Dunjia charts by the %2 methods.")
                .arg(QString::fromStdString(chart::methodNameList("、", "、")),
                     QString::fromStdString(chart::methodNameList(", ", " and "))));
        parser.addHelpOption();
        parser.addVersionOption();
        casesDb.setDescription(QStringLiteral("案例库文件，默认为 %1。\nThe case library file (created when missing).")
                                   .arg(QString::fromStdString(cases::CaseLibrary::defaultPath())));
        parser.addOption(casesDb);
        for (QCommandLineOption* option : {&screenshot, &method, &at, &detail, &writeIcon}) {
            option->setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(*option);
        }
    }
};

// --help and --version need no display: they are answered before the GUI
// application, which would open one, exists.
bool asksForInformation(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--help" || argument == "-h" || argument == "-?" || argument == "--help-all" ||
            argument == "--version" || argument == "-v") {
            return true;
        }
    }
    return false;
}

#ifdef Q_OS_WIN
// What Qt's parser prints for the command line: the version, the help or
// what is wrong, and the status it ends with. The help leaves out Qt's own
// options, which --help-all adds on Linux.
struct Answer {
    QString text;
    bool error = false;
    int status = 0;
};

Answer answerFor(QCommandLineParser& parser) {
    const QString name = QCoreApplication::applicationName();
    if (!parser.parse(QCoreApplication::arguments()))
        return {name + QStringLiteral(": ") + parser.errorText() + u'\n', true, 1};
    if (parser.isSet(QStringLiteral("version"))) return {name + u' ' + QCoreApplication::applicationVersion() + u'\n'};
    return {parser.helpText()};
}
#endif

int answerInformation(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    describeProgram();
    QCommandLineParser parser;
    Options options;
    options.addTo(parser);
#ifdef Q_OS_WIN
    // Qt writes to a console only when the program has one of its own, and
    // shows a message box otherwise; the answer goes to the terminal that
    // started the program instead, and to a box only when there is none.
    const Answer answer = answerFor(parser);
    if (qmpan::writeToTerminal(answer.text, answer.error)) return answer.status;
#endif
    parser.process(app);  // prints the help or the version and ends the program
    return 0;
}

// Lets resizes, font changes and the layouts they set off settle.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

int renderScreenshots(const QString& file, const QString& methodText, const QString& at, const QStringList& detail) {
    QTextStream err(stderr);
    const std::optional<chart::ChartMethod> method = chart::methodFromName(methodText.toStdString());
    if (!method) {
        err << "qmpan: unknown method \"" << methodText << "\" (expected "
            << QString::fromStdString(chart::methodNameList(", ", " or ")) << ")\n";
        return 2;
    }
    const QDateTime moment = QDateTime::fromString(at, Qt::ISODate);
    if (!moment.isValid()) {
        err << "qmpan: cannot read the moment \"" << at << "\" (expected YYYY-MM-DDTHH:MM)\n";
        return 2;
    }
    qmpan::MainWindow window;
    window.resize(800, 600);
    window.show();
    window.datePage()->showMoment(calendar::CivilMoment{moment.date().year(), moment.date().month(), moment.date().day(),
                                                        moment.time().hour(), moment.time().minute()});
    window.startChart(*method);
    settle();
    if (!window.grab().save(file)) {
        err << "qmpan: cannot write " << file << "\n";
        return 1;
    }
    if (detail.size() == 2) {
        window.showPalaceDetail(detail[0]);
        settle();
        if (!window.detailWindow() || !window.detailWindow()->grab().save(detail[1])) {
            err << "qmpan: cannot show or write the detail window of " << detail[0] << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (asksForInformation(argc, argv)) return answerInformation(argc, argv);
#ifdef Q_OS_WIN
    // The program's own copy of the time-zone database, before any chart.
    place::useZoneDataBesideProgram();
#endif

    QApplication app(argc, argv);
    describeProgram();
    qmpan::installQtChinese(app);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(qmpan::programIconImage(IconSide))));

    QCommandLineParser parser;
    Options options;
    options.addTo(parser);
    parser.process(app);
    if (parser.isSet(options.writeIcon)) {
        if (qmpan::programIconImage(IconSide).save(parser.value(options.writeIcon))) return 0;
        QTextStream(stderr) << "qmpan: cannot write " << parser.value(options.writeIcon) << "\n";
        return 1;
    }
    if (parser.isSet(options.screenshot)) {
        QStringList detailArguments;
        if (parser.isSet(options.detail)) {
            detailArguments = {parser.value(options.detail), parser.positionalArguments().value(0)};
        }
        const QString moment = parser.isSet(options.at)
                                   ? parser.value(options.at)
                                   : QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
        return renderScreenshots(parser.value(options.screenshot), parser.value(options.method), moment,
                                 detailArguments);
    }

    // The program ends when the main window closes, even while a detail
    // window of it is still open.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString casesDb = parser.value(options.casesDb).trimmed();
    if (parser.isSet(options.casesDb) && casesDb.isEmpty()) {
        QTextStream(stderr) << "qmpan: --cases-db needs the path of a file\n";
        return 2;
    }
    qmpan::ProgramStart start;
    start.setCaseLibraryPath(casesDb);
    QObject::connect(&start, &qmpan::ProgramStart::finished, &app, &QApplication::quit);
    start.begin();
    return app.exec();
}
