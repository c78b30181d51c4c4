#pragma once

#include "i18n/owntexts.h"

// Ribbon texts that a maker's translations file does not carry: the tab names and the captions
// of the tools, which the maker's file gives only hints.
namespace RibbonTexts {
inline constexpr OwnText TabHome{"TabHome", "Home"};
inline constexpr OwnText TabHelp{"TabHelp", "Help"};
inline constexpr OwnText Calculators{"BarSubItemCalcolo", "Calculations"};
inline constexpr OwnText PrintScreen{"dxBarLargeButtonPrintScreen", "Print screen"};
inline constexpr OwnText Languages{"BarSubItemLingue", "Language"};
} // namespace RibbonTexts
