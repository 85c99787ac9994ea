#pragma once
// The program's own texts: the version box, the about page, the 天乙
// introduction page, the splash attribution, the 如何读盘 page and the
// classic-text page.
// They live with the notes in interpret/notes and are compiled in the same way.

#include <string_view>

namespace interpret {

// Product name, version, what the program does, author and contact lines.
std::string_view versionText();

// The program description on the about page.
std::string_view aboutText();

// Title and the two short texts of the 天乙 introduction page.
std::string_view tianYiIntroTitle();
std::string_view tianYiIntroText1();
std::string_view tianYiIntroText2();

// The source line under the splash quotation.
std::string_view splashAttribution();

// Title and text of the 如何读盘 page of the home tab: the asker and the
// matter, the 用神, and the order in which a palace is read.
std::string_view readingGuideTitle();
std::string_view readingGuideText();
// The 如何读盘 page's map of one palace: what the picture is, then one line
// per numbered position, each starting with the position's name and "：".
std::string_view readingPalaceMapCaption();
std::string_view readingPalaceMapText();

// Title and text of the 起局方法 page beside 如何读盘 (notes/set_up_methods.txt):
// 超神, 接气, 正授 and 置闰, 茅山 beside 拆补, and what the program decides
// where the books differ.
std::string_view setUpMethodsTitle();
std::string_view setUpMethodsText();

// Title and text of the 时间与地点 page (notes/time_and_place.txt): the time
// bases, the place, daylight saving, the day change, and which facts follow
// the instant and which the local time.
std::string_view timeAndPlaceTitle();
std::string_view timeAndPlaceText();

// Chapter 9 (遁甲) of 太白阴经, shown on the classic-text page.
std::string_view taibaiChapterText();

}  // namespace interpret
