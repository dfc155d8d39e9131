#pragma once

#include <wx/defs.h>

namespace marlo {

// Control and command identifiers of the main window.
inline constexpr wxWindowID kIdAddKey = 1000;
inline constexpr wxWindowID kIdExport = 1001;
inline constexpr wxWindowID kIdReadFromKeyboard = 1002;
inline constexpr wxWindowID kIdWriteToKeyboard = 1003;
inline constexpr wxWindowID kIdSettingsGrid = 1004;
inline constexpr wxWindowID kIdKeyGrid = 1005;
inline constexpr wxWindowID kIdMessageLog = 1006;
// Menu item ids must stay below 0x7fff in wx.
inline constexpr wxWindowID kIdExportBitmap = wxID_HIGHEST + 1;
inline constexpr wxWindowID kIdDuplicateKey = wxID_HIGHEST + 2;
inline constexpr wxWindowID kIdTestKeys = wxID_HIGHEST + 3;
inline constexpr wxWindowID kIdExportPdf = wxID_HIGHEST + 20;
inline constexpr wxWindowID kIdExportTrueSizeImage = wxID_HIGHEST + 21;
inline constexpr wxWindowID kIdPrintSheet = wxID_HIGHEST + 22;
inline constexpr wxWindowID kIdPrintPreview = wxID_HIGHEST + 23;
inline constexpr wxWindowID kIdRestoreKeyboardBackup = wxID_HIGHEST + 24;
inline constexpr wxWindowID kIdKeyTable = wxID_HIGHEST + 30;
inline constexpr wxWindowID kIdImportTable = wxID_HIGHEST + 31;
inline constexpr wxWindowID kIdExportTable = wxID_HIGHEST + 32;
inline constexpr wxWindowID kIdAssignKeyValues = wxID_HIGHEST + 33;
inline constexpr wxWindowID kIdShowKeyValueClashes = wxID_HIGHEST + 34;
// Arrange: the align, distribute and same-size items in the order of ArrangeAction, then the grid.
inline constexpr wxWindowID kIdArrangeFirst = wxID_HIGHEST + 80;  // to + 90
inline constexpr wxWindowID kIdAddKeyGrid = wxID_HIGHEST + 91;
inline constexpr wxWindowID kIdExportSvg = wxID_HIGHEST + 40;
inline constexpr wxWindowID kIdUserGuide = wxID_HIGHEST + 42;
inline constexpr wxWindowID kIdCopiesPerPage = wxID_HIGHEST + 41;
inline constexpr wxWindowID kIdSnapToKeys = wxID_HIGHEST + 35;
// File > Open Recent and its entries, the newest first.
inline constexpr wxWindowID kIdOpenRecent = wxID_HIGHEST + 60;
inline constexpr wxWindowID kIdRecentLayout1 = wxID_HIGHEST + 61;  // to + 70

}  // namespace marlo
