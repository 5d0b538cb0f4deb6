#include "ui/Appearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace peri::ui {

QFont WindowFont(int pixelHeight, bool bold) {
    // Liberation Sans (Debian's fonts-liberation2) matches the widths of the
    // Windows sans-serif faces, so texts fit the places laid out for them.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont WindowFont(const window::Font& font) {
    // "MS Sans Serif" is the only face the window names.
    return WindowFont(font.pixelHeight, font.bold);
}

void ApplyAppearance(QApplication& app) {
    // Qt's classic Windows style draws the same raised bevels as the layout.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
    }
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, kButtonFace);
    palette.setColor(QPalette::Button, kButtonFace);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
    palette.setColor(QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QApplication::setPalette(palette);
    QApplication::setFont(WindowFont(11, false));
    app.setEffectEnabled(Qt::UI_AnimateTooltip, false);
}

}  // namespace peri::ui
