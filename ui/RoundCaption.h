// The title bar of the main window as the controller shows a round in it: "Kolo
// 7KQ385 – otázka 3 z 20" at every question.
#pragma once

#include <QWidget>
#include <string>

#include "window/Controller.h"

namespace peri::ui {

class RoundCaption final : public window::CaptionView {
public:
    explicit RoundCaption(QWidget* window) : window_(window) {}

    void SetCaption(const std::string& caption) override {
        window_->setWindowTitle(QString::fromStdString(caption));
    }

private:
    QWidget* window_;
};

}  // namespace peri::ui
