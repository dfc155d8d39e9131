// The legend sheet printed to a PDF file through the window's print path: wxPrinter, GTK's print
// operation and its dialog (answered Print as soon as it shows the file printer, as a user's
// Enter would), the printout drawing the page with the page drawer, and GTK writing the file.
// Needs a display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/dev/bench/bench_print_path

#include <dlfcn.h>
#include <glib-object.h>
#include <wx/gtk/print.h>
#include <wx/print.h>

#include <filesystem>
#include <string>

#include "app/legend_sheet_printout.h"
#include "bench_layouts.h"
#include "window_bench_main.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

template <typename Function>
Function Toolkit(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// Presses Print in the toolkit's print dialog once it shows a printer; polled every 2 ms.
gboolean PressPrintWhenReady(gpointer) {
    using ListToplevels = GList* (*)();
    using SelectedPrinter = GObject* (*)(GObject*);
    using Respond = void (*)(GObject*, int);
    const GType dialogType = g_type_from_name("GtkPrintUnixDialog");
    GList* windows = Toolkit<ListToplevels>("gtk_window_list_toplevels")();
    bool answered = false;
    for (GList* w = windows; w != nullptr && dialogType != 0; w = w->next) {
        auto* window = static_cast<GObject*>(w->data);
        if (!g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(window), dialogType) ||
            Toolkit<SelectedPrinter>("gtk_print_unix_dialog_get_selected_printer")(window) ==
                nullptr)
            continue;
        Toolkit<Respond>("gtk_dialog_response")(window, -5);  // GTK_RESPONSE_OK
        answered = true;
    }
    g_list_free(windows);
    return answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

// Landscape A4 on the file printer, written to path as PDF.
wxPrintData PrintToFile(const std::string& path) {
    wxPrintData data;
    data.SetOrientation(wxLANDSCAPE);
    data.SetPaperId(wxPAPER_A4);
    data.SetPrinterName("Print to File");
    data.ConvertToNative();
    GtkPrintSettings* settings =
        static_cast<wxGtkPrintNativeData*>(data.GetNativeData())->GetPrintConfig();
    using SetSetting = void (*)(GtkPrintSettings*, const char*, const char*);
    const auto set = Toolkit<SetSetting>("gtk_print_settings_set");
    set(settings, "output-file-format", "pdf");
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    set(settings, "output-uri", uri);
    g_free(uri);
    return data;
}

// A page with nothing drawn on it: what the toolkit's print operation and dialog cost by
// themselves, to set the sheet's print beside.
class EmptyPrintout : public wxPrintout {
public:
    bool HasPage(int page) override { return page == 1; }
    bool OnPrintPage(int) override { return true; }
};

// range(0): 0 the empty page, 1 60 keys with two-line legends, 2 the same with their translucent
// pictures.
void BM_PrintSheetToPdfFile(benchmark::State& state) {
    using DefaultSettings = GObject* (*)();
    // The file printer alone: no print system to ask on the system bus.
    g_object_set(Toolkit<DefaultSettings>("gtk_settings_get_default")(), "gtk-print-backends",
                 "file", nullptr);
    KeyTable table = bench::PicturedLayout(ComputeScale(1150, 698), true);
    if (state.range(0) < 2) {
        for (int slot = 0; slot < kSlotCount; ++slot)
            table[slot].Image.clear();
    }
    KeyboardSettings settings;
    const fs::path folder = fs::temp_directory_path() / "marlo-print-bench";
    fs::create_directories(folder);
    const std::string path = (folder / "sheet.pdf").string();
    const wxPrintData data = PrintToFile(path);
    for (auto _ : state) {
        // The dialog would ask before replacing the file.
        fs::remove(path);
        wxPrintDialogData dialogData(data);
        wxPrinter printer(&dialogData);
        LegendSheetPrintout sheet(table, settings, "till.ckf");
        EmptyPrintout empty;
        wxPrintout& printout = state.range(0) == 0 ? static_cast<wxPrintout&>(empty) : sheet;
        g_timeout_add(2, PressPrintWhenReady, nullptr);
        if (!printer.Print(nullptr, &printout, true)) {
            state.SkipWithError("the print failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_PrintSheetToPdfFile)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

}  // namespace
}  // namespace marlo

int main(int argc, char** argv) {
    return marlo::bench::RunWindowBenchmarks(argc, argv);
}
