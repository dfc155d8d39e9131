// The smoke program's window: a wxMSW frame showing the Cairo drawing.
#include <wx/wx.h>

#include <cstdint>

#include "smoke.h"

namespace {

// OnInit copies the Cairo drawing into a wxImage, shows it in a frame and starts a one-shot timer
// that closes the frame after seconds_; closing the only frame lets the event loop that wxEntry
// runs come to an end.
class SmokeApp : public wxApp {
public:
    SmokeApp(cairo_surface_t* drawing, int seconds) : drawing_(drawing), seconds_(seconds) {}

    bool OnInit() override
    {
        wxInitAllImageHandlers();
        const int width = cairo_image_surface_get_width(drawing_);
        const int height = cairo_image_surface_get_height(drawing_);
        wxImage image(width, height);
        const unsigned char* data = cairo_image_surface_get_data(drawing_);
        for (int y = 0; y < height; ++y) {
            // Rows are reached through the surface's stride, since a row may hold more bytes than
            // width times four.
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(drawing_));
            for (int x = 0; x < width; ++x) {
                // Each pixel is one 32-bit word: red in bits 16-23, green in 8-15, blue in 0-7;
                // the top byte is left out.
                image.SetRGB(x, y, (row[x] >> 16) & 0xff, (row[x] >> 8) & 0xff, row[x] & 0xff);
            }
        }
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Marlo Windows smoke test", wxPoint(40, 40), wxSize(640, 300));
        frame->SetBackgroundColour(*wxWHITE);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(frame, wxID_ANY, "wxMSW " wxVERSION_NUM_DOT_STRING " with a Pango/Cairo drawing:"),
                   0, wxALL, 10);
        sizer->Add(new wxStaticBitmap(frame, wxID_ANY, wxBitmap(image)), 0, wxALL, 10);
        frame->SetSizer(sizer);
        frame->Show();
        Report(frame->IsShown(), "wxMSW frame shown");
        timer_.Bind(wxEVT_TIMER, [frame](wxTimerEvent&) { frame->Close(); });
        // Seconds become milliseconds: 5 gives 5000.
        timer_.StartOnce(seconds_ * 1000);
        return true;
    }

private:
    cairo_surface_t* drawing_;
    int seconds_;
    wxTimer timer_;
};

}  // namespace

void RunWindow(cairo_surface_t* drawing, int seconds, char* program)
{
    // wxWidgets owns the app from here and deletes it when wxEntry returns.
    wxApp::SetInstance(new SmokeApp(drawing, seconds));
    int argc = 1;
    // wxEntry expects an argument list ending with a null pointer.
    char* argv[] = {program, nullptr};
    Report(wxEntry(argc, argv) == 0, "wxWidgets event loop ran and ended");
}
