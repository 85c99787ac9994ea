#pragma once
// The object names of the program's windows and controls. The program names
// its controls from this list and the tests find them by it, so a name is
// written once. Names are UTF-8; qt() makes a QString of one.
//
// Many names keep the captions of the program's first design ("按钮8",
// "组合框_年"); users' scripts and the tests know them by these.

#include <QString>
#include <array>
#include <string_view>

#include "chart/method.h"
#include "qtext/qt_text.h"

namespace qmpan::names {

using Name = std::string_view;

// --- the main window ---------------------------------------------------------
inline constexpr Name MainWindow = "主窗口";
inline constexpr Name OuterTabs = "选择夹1";  // 奇门 太乙 六壬
inline constexpr Name InnerTabs = "选择夹2";  // 首页 排盘 太白阴经 案例库 如何读盘
inline constexpr Name TianYiTabs = "选择夹3";
inline constexpr Name StatusBar = "状态栏";
inline constexpr Name ProgramMenu = "程序";
inline constexpr Name CalendarMenu = "历法";
inline constexpr Name AstronomicalAction = "历法_天文精确";
inline constexpr Name FormulaAction = "历法_经典公式";
inline constexpr Name CaseMenu = "案例";
inline constexpr Name SaveCaseAction = "案例_保存为案例";
inline constexpr Name CaseLibraryAction = "案例_案例库";
inline constexpr Name ImportCasesAction = "案例_导入";
inline constexpr Name ExportAllCasesAction = "案例_导出全部";
inline constexpr Name SearchMenu = "择时";
inline constexpr Name SearchAction = "择时_查找时辰";
inline constexpr Name CaseMessage = "案例库消息";

// The left column.
inline constexpr Name QimenButton = "按钮1";
inline constexpr Name AboutButton = "按钮3";
inline constexpr Name ClassicButton = "按钮4";
inline constexpr Name TianYiGroupButton = "按钮10";
inline constexpr Name UserGroupButton = "按钮5";
inline constexpr Name VersionText = "编辑框1";

// The text pages.
inline constexpr Name ClassicText = "编辑框2";
inline constexpr Name ReadingGuideText = "读盘说明";
inline constexpr Name SetUpMethodsText = "起局方法说明";
inline constexpr Name TimeAndPlaceText = "时间地点说明";
inline constexpr Name AboutText = "标签10";

// The 天乙 introduction page.
inline constexpr Name TianYiTitle = "天乙标题";
inline constexpr Name TianYiPicture = "天乙图片";
inline constexpr Name TianYiText1 = "天乙说明1";
inline constexpr Name TianYiText2 = "天乙说明2";
inline constexpr Name TianYiEnterButton = "按钮11";

// --- the date page (首页) -----------------------------------------------------
inline constexpr Name DatePanel = "标签6";
inline constexpr Name YearBox = "组合框_年";
inline constexpr Name MonthBox = "组合框_月";
inline constexpr Name DayBox = "组合框_日";
inline constexpr Name HourBox = "组合框_小时";
inline constexpr Name MinuteBox = "组合框_分钟";
// The five boxes in the order of qmpan::DateField.
inline constexpr std::array<Name, 5> DateBoxes = {YearBox, MonthBox, DayBox, HourBox, MinuteBox};
inline constexpr Name DateProblem = "日期提示";
inline constexpr Name DateNowButton = "现在_首页";

// --- the chart page (排盘) ----------------------------------------------------
inline constexpr Name Board = "九宫盘";
inline constexpr Name SidePanel = "排盘信息栏";

// The header lines of the side panel.
inline constexpr Name CivilDateLine = "公历时间信息";
inline constexpr Name LunarDateLine = "阴历时间信息";
inline constexpr Name PillarsLine = "时间四柱";
inline constexpr Name TermName = "节气名";
inline constexpr Name JuLine = "那一局";
inline constexpr Name XunLine = "旬首";
inline constexpr Name MonthGeneralLine = "月将";
inline constexpr Name NobleLine = "贵人";
inline constexpr Name DutyStarLine = "值符信息";
inline constexpr Name DutyGateLine = "值使信息";
inline constexpr Name VoidLine = "旬空信息";
inline constexpr Name SpecialTitle = "特殊标题";
inline constexpr Name Seal = "图片框1";  // the fu-yin / fan-yin banner
inline constexpr Name BannerUpper = "透明标签35";
inline constexpr Name BannerLower = "透明标签36";
inline constexpr Name GeneralRingSwitch = "标签13";
inline constexpr Name BuildingStarRingSwitch = "标签11";
inline constexpr Name InfoBox = "返回_信息编辑框";

// The side panel's buttons.
inline constexpr Name PreviousButton = "前翻";
inline constexpr Name ChartNowButton = "现在_排盘";
inline constexpr Name NextButton = "后翻";
inline constexpr Name BackButton = "按钮14";
inline constexpr Name SavePictureButton = "按钮12";
inline constexpr Name CopyPictureButton = "按钮2";
inline constexpr Name CopyTextButton = "复制文字";
inline constexpr Name ChartSearchButton = "择时_排盘";
inline constexpr Name SaveCaseButton = "保存为案例";
inline constexpr Name ForumButton = "按钮6";

// The centre palace.
inline constexpr Name CentreFrame = "中五宫_外形框";
inline constexpr Name CentreTitle = "中宫标题";
inline constexpr Name CentreEarthStem = "中五地干";
inline constexpr Name CentreLodgedStem = "中五地干1";
inline constexpr Name CentreHiddenFrame = "暗干天干8";
inline constexpr Name CentreHiddenStem = "阴干_中五";
// The four pillars, year, month, day, hour.
inline constexpr std::array<Name, 4> CentrePillars = {"中五宫_年", "中五宫_月", "中五宫_日", "中五宫_时"};

// The controls of an outer palace are named by a family and the palace's
// trigram: inPalace(Spirit, "坎") is "八神_坎".
inline constexpr Name Spirit = "八神_";
inline constexpr Name Star = "九星_";
inline constexpr Name Gate = "八门_";
inline constexpr Name HeavenStem = "天盘天干_";
inline constexpr Name EarthStem = "地盘天干_";
inline constexpr Name HiddenStem = "阴干_";
inline constexpr Name EarthSpirit = "地盘隐干_";
inline constexpr Name HeavenGrowth = "天干生旺死绝_";
inline constexpr Name EarthGrowth = "地盘生旺死绝_";
inline constexpr Name Seasonal = "余气_";
inline constexpr Name Pattern = "遁甲格_";
inline constexpr Name Void = "空亡_";
inline constexpr Name Punishment = "六仪击刑_";  // only 艮 震 巽 离 坤
inline constexpr Name Horse = "马星";            // only 艮 坤 巽 乾

inline QString inPalace(Name family, std::string_view trigram) { return qt(family) + qt(trigram); }
// The frame of a palace: "坎宫_外形框".
inline QString palaceFrame(std::string_view trigram) { return qt(trigram) + QStringLiteral("宫_外形框"); }
// The row of the spirits the duty gate leads: "地盘隐干_坎1".
inline QString gateSpirit(std::string_view trigram) { return inPalace(EarthSpirit, trigram) + QLatin1Char('1'); }
// The frame of a palace's hidden stem, by RingIndex 1..8 (坎 艮 震 巽 离 坤 兑 乾).
inline constexpr std::array<Name, 8> HiddenStemFrames = {"暗干天干6", "暗干天干2", "暗干天干1", "暗干天干",
                                                         "暗干天干3", "暗干天干4", "暗干天干5", "暗干天干7"};

// The cells of the outer ring are named by a family and the branch:
// onRing(MonthGeneralBox, "子") is "月将_外形框子".
inline constexpr Name RingSlot = "外环_";
inline constexpr Name GeneralBox = "神将_外形框";
inline constexpr Name General = "天将_";
inline constexpr Name MonthGeneralBox = "月将_外形框";
inline constexpr Name MonthGeneral = "月将_";
inline constexpr Name BuildingStarBox = "建星_外形框";
inline constexpr Name BuildingStar = "十二建星_";

inline QString onRing(Name family, std::string_view branch) { return qt(family) + qt(branch); }

// --- the palace detail window (drawn by qmdetail) -----------------------------
inline constexpr Name DetailWindow = "宫位详解窗口";
inline constexpr Name DetailCaption = "标签2";
inline constexpr Name DetailCloseButton = "关闭按钮";
inline constexpr Name DetailTabs = "选择夹1";
// The note of each page, in tab order.
inline constexpr std::array<Name, 10> DetailNotes = {"格局信息", "阴干格局信息", "八神信息",     "九星信息",
                                                     "八门信息", "宫位信息",     "天干阴干信息", "天干信息",
                                                     "地盘干信息", "宫中标记信息"};

// --- the 择时 dialog -----------------------------------------------------------
inline constexpr Name SearchDialog = "择时窗口";
inline constexpr Name SearchFrom = "择时_起始";
inline constexpr Name SearchTo = "择时_结束";
inline constexpr Name SearchMethod = "择时_方法";
inline constexpr Name SearchStep = "择时_间隔";
inline constexpr Name SearchLimit = "择时_上限";
inline constexpr Name SearchRows = "择时_条件";
inline constexpr Name SearchAddRow = "择时_添加条件";
inline constexpr Name SearchStart = "择时_查找";
inline constexpr Name SearchStop = "择时_停止";
inline constexpr Name SearchProgress = "择时_进度";
inline constexpr Name SearchResults = "择时_结果";
inline constexpr Name SearchStatus = "择时_状态";
inline constexpr Name SearchRules = "择时_时间";
inline constexpr Name SearchThread = "择时查找";
// A condition row, numbered from 1 at the top: "条件1".
inline QString clauseRow(int number) { return QStringLiteral("条件%1").arg(number); }
inline constexpr Name ClausePresence = "条件有无";
inline constexpr Name ClauseKind = "条件类别";
inline constexpr Name ClauseValue = "条件值";
inline constexpr Name ClausePlace = "条件宫位";
inline constexpr Name ClauseRemove = "删除条件";

// --- the case library --------------------------------------------------------
inline constexpr Name CasePage = "案例库页";
inline constexpr Name CaseList = "案例列表";
inline constexpr Name CaseContent = "案例内容";
inline constexpr Name CaseSplitter = "案例库分隔条";
inline constexpr Name CaseNotice = "案例库提示";
inline constexpr Name CaseSearch = "案例搜索框";
inline constexpr Name CaseCount = "案例计数";
inline constexpr Name CaseCategoryFilter = "案例分类筛选";
inline constexpr Name CaseMethodFilter = "案例方法筛选";
inline constexpr Name CaseDateFilter = "案例日期筛选";
inline constexpr Name CaseFromDate = "案例起始日期";
inline constexpr Name CaseToDate = "案例截止日期";
inline constexpr Name OpenCaseButton = "打开案例";
inline constexpr Name EditCaseButton = "编辑案例";
inline constexpr Name DeleteCaseButton = "删除案例";
inline constexpr Name UndoDeleteButton = "撤销删除";
inline constexpr Name ExportSelectedButton = "导出所选案例";
inline constexpr Name ExportAllButton = "导出全部案例";
inline constexpr Name ImportButton = "导入案例";
inline constexpr Name CaseFileDialog = "案例文件对话框";

// The case form.
inline constexpr Name CaseForm = "案例表单";
inline constexpr Name CaseFormChart = "案例表单_盘";
inline constexpr Name CaseFormRules = "案例表单_时间与地点";  // shown only for rules other than the default
inline constexpr Name CaseTitle = "案例标题";
inline constexpr Name CaseCategory = "案例分类";
inline constexpr Name CaseQuestion = "案例问题";
inline constexpr Name CaseReading = "案例断语";
inline constexpr Name CaseOutcome = "案例结果";
inline constexpr Name CaseOutcomeDate = "案例结果日期";
inline constexpr Name CaseTags = "案例标签";
inline constexpr Name CaseFormProblem = "案例表单提示";
inline constexpr Name CaseFormSave = "案例表单_保存";
inline constexpr Name CaseFormCancel = "案例表单_取消";

// The notice of a case whose chart differs from the one stored.
inline constexpr Name CaseDifferences = "案例差异窗";
inline constexpr Name CaseDifferenceSummary = "案例差异说明";
inline constexpr Name CaseDifferenceTable = "案例差异表";
inline constexpr Name CaseDifferenceClose = "案例差异窗_关闭";

// --- the splash ----------------------------------------------------------------
inline constexpr Name Splash = "启动窗口";
inline constexpr Name SplashTitle = "产品名";
inline constexpr Name SplashSchool = "国学";
inline constexpr Name SplashSubtitle = "排盘系统";
inline constexpr Name SplashVersion = "版本";
inline constexpr Name SplashQuotation = "透明标签1";
inline constexpr Name SplashBar = "透明标签2";
inline constexpr Name SplashAttribution = "透明标签3";
inline constexpr Name SplashProgress = "进度条1";
inline constexpr Name SplashTimer = "时钟1";

}  // namespace qmpan::names

namespace qmpan {

// The object name of a method's set-up button on the date page ("按钮8" for
// 拆补 …).
QString methodButtonName(chart::ChartMethod method);

}  // namespace qmpan
