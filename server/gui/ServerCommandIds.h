#pragma once
// The command ids of the server's menus, toolbar, tray menu, tasks pane and
// activity pane menu.

namespace server_command {
// The application looks, from Office 2000 to Visual Studio 2005.
inline constexpr int kLookOffice2000 = 32833;
inline constexpr int kLookOfficeXp = 32834;
inline constexpr int kLookOffice2003 = 32835;
inline constexpr int kLookWindowsXp = 32836;
inline constexpr int kLookVisualStudio2005 = 32837;
inline constexpr int kCaptionBar = 32816;
inline constexpr int kTaskPane = 32827;
inline constexpr int kShowMainWindow = 32844;
inline constexpr int kSetup = 32845;
inline constexpr int kDbReparse = 32846;
inline constexpr int kReceiveEmails = 32847;
inline constexpr int kStartServer = 32848;
inline constexpr int kStopServer = 32849;
inline constexpr int kClear = 32851;
inline constexpr int kEnableAutoscroll = 32853;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
inline constexpr int kHelpTopics = 57667;
inline constexpr int kStandardToolbar = 59392;
inline constexpr int kStatusBar = 59393;
}  // namespace server_command
