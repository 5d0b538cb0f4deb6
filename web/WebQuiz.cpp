// The quiz core inside the web page. The page (page/app.js) owns the controls; this
// file gives the core a QuizWindow that forwards every operation to the page, and
// exports the few entry points that the page's event handlers call.
//
// The information message blocks as a desktop message box does: ShowMessage awaits
// the page's promise that settles when the pupil closes the message, and the
// program is compiled with Asyncify so that the core's call stack (and with it the
// reader of the press) waits in the middle of ShowInformation. The new question of
// levels 1 and 2 is therefore drawn only after the message has been closed.
#include <emscripten/emscripten.h>

#include <string>

#include "core/DayClock.h"
#include "core/Quiz.h"
#include "core/QuizWindow.h"

namespace {

// Module.peri is the object that the page hands to the module factory.
// clang-format off
EM_JS(void, PageSetAnswerPanelColor, (int red, int green, int blue), {
    Module.peri.setAnswerPanelColor(red, green, blue);
});
EM_JS(void, PageSetQuestionText, (const char* text), {
    Module.peri.setQuestionText(UTF8ToString(text));
});
EM_JS(void, PageSetGradeText, (const char* text), {
    Module.peri.setGradeText(UTF8ToString(text));
});
EM_JS(void, PageSetLineTextColor, (int red, int green, int blue), {
    Module.peri.setLineTextColor(red, green, blue);
});
EM_JS(int, PageDetailedInformationChosen, (), {
    return Module.peri.detailedInformationChosen() ? 1 : 0;
});
EM_ASYNC_JS(void, PageShowMessage, (const char* title, const char* body), {
    await Module.peri.showMessage(UTF8ToString(title), UTF8ToString(body));
});
// clang-format on

class PageWindow final : public peri::QuizWindow {
public:
    void SetAnswerPanelColor(peri::Rgb color) override {
        PageSetAnswerPanelColor(color.red, color.green, color.blue);
    }
    void SetQuestionText(const std::string& text) override { PageSetQuestionText(text.c_str()); }
    void SetGradeText(const std::string& text) override { PageSetGradeText(text.c_str()); }
    void SetLineTextColor(peri::Rgb color) override {
        PageSetLineTextColor(color.red, color.green, color.blue);
    }
    bool DetailedInformationChosen() const override { return PageDetailedInformationChosen() != 0; }
    void ShowMessage(const std::string& title, const std::string& body) override {
        PageShowMessage(title.c_str(), body.c_str());
    }
};

// The data file lies in the module's in-memory file system, where the page writes
// the bytes it fetched (or the teacher's own file) before the first question; it is
// found beside the program's file as on the desktop.
const std::string& DataFile() {
    static const std::string path = peri::DataFilePathFor("/" PERI_PROGRAM_FILE);
    return path;
}

peri::Quiz& TheQuiz() {
    static PageWindow window;
    static const peri::SystemDayClock clock;
    static peri::Quiz quiz(window, clock, DataFile());
    return quiz;
}

peri::MouseButton ButtonOf(int button) {
    switch (button) {
        case 0:
            return peri::MouseButton::Left;
        case 1:
            return peri::MouseButton::Middle;
        default:
            return peri::MouseButton::Right;
    }
}

}  // namespace

extern "C" {

// Where the page writes the data file's bytes.
EMSCRIPTEN_KEEPALIVE const char* peri_data_file_path() { return DataFile().c_str(); }

// A new level tab is about to become current.
EMSCRIPTEN_KEEPALIVE void peri_tab_change() { TheQuiz().NoveHledani(); }

// The window is about to be shown for the first time.
EMSCRIPTEN_KEEPALIVE void peri_form_show() { TheQuiz().ResetScore(peri::kTipOfTheDay); }

// "Další": the next pupil.
EMSCRIPTEN_KEEPALIVE void peri_next_pupil() { TheQuiz().ResetScore(peri::kNextPupilTip); }

// A press on the picture of `level` at picture point (x, y); `button` as the DOM
// numbers it (0 left, 1 middle, 2 right). Returns after any message has closed.
EMSCRIPTEN_KEEPALIVE void peri_press(int x, int y, int level, int button) {
    TheQuiz().KliknutiDoTabulky(x, y, level, ButtonOf(button));
}
}
