// Who made the game, as the About dialog shows it: one place for the dialog templates and the shell, which opens
// the two links.
#pragma once

constexpr char kAboutCredit[] = "The Tavrik! team, 2026";
constexpr char kAboutEmail[] = "tavrik@example.org";
constexpr char kAboutWebPage[] = "https://tavrik.example.org/";
// The two addresses are placeholders until the game has a home of its own: a page on the web links to neither.
constexpr bool kAboutAddressesArePlaceholders = true;
