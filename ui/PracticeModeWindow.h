// What the practice mode shows in the Qt window (peri::window::PracticeModeView):
// the caption, the mark over the pressed cell and the frame round the cell asked
// for on the level pictures, and the one-shot timer after a miss.
#pragma once

#include <functional>

#include "window/Controller.h"

class PictureBox;
class QTimer;
class QWidget;

class PracticeModeWindow final : public peri::window::PracticeModeView {
public:
    // `window` is the main window, whose level pictures are named Image1 to Image5
    // (they may be made after this); its child timer, named PracticeTimer, calls
    // `elapsed` on the UI thread.
    PracticeModeWindow(QWidget* window, std::function<void()> elapsed);

    void SetCaption(const std::string& caption) override;
    void ShowMark(int level, const peri::window::Rect& place, peri::window::Mark mark) override;
    void HideMark() override;
    void ShowTarget(int level, const peri::window::Rect& cell) override;
    void HideTarget() override;
    void StartTimer(int milliseconds) override;
    void StopTimer() override;

private:
    PictureBox* Picture(int level) const;

    QWidget* window_;
    QTimer* timer_;
};
