/*
 * Builds one fixed light palette and installs it together with the Fusion style.
 */
#include "ui/platform/LightPalette.h"

#include <QApplication>
#include <QStyleFactory>

namespace solbeck {

QPalette LightPalette() {
    const QColor face(240, 240, 240), light(255, 255, 255), midlight(227, 227, 227), dark(160, 160, 160),
        shadow(105, 105, 105), grey(109, 109, 109);
    QPalette p;
    // The disabled group differs from the other two. Its text is grey, its fields use the window
    // face instead of white, and its selection is dark grey instead of blue.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? grey : QColor(Qt::black);
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, disabled ? face : light);
        p.setColor(group, QPalette::AlternateBase, QColor(245, 245, 245));
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, grey);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, light);
        p.setColor(group, QPalette::Light, light);
        p.setColor(group, QPalette::Midlight, midlight);
        p.setColor(group, QPalette::Mid, dark);
        p.setColor(group, QPalette::Dark, dark);
        p.setColor(group, QPalette::Shadow, shadow);
        p.setColor(group, QPalette::Highlight, disabled ? dark : QColor(0, 120, 215));
        p.setColor(group, QPalette::HighlightedText, light);
        p.setColor(group, QPalette::Link, QColor(0, 0, 255));
        p.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(group, QPalette::ToolTipText, Qt::black);
    }
    return p;
}

// The caller takes the new style object; QApplication::setStyle takes ownership of it.
// QStyleFactory::create returns null when no style by that name exists.
QStyle* NewProgramStyle() { return QStyleFactory::create(QStringLiteral("Fusion")); }

void UseLightPalette() {
    QApplication::setStyle(NewProgramStyle());
    // The palette is set after the style, so it is the last one applied and is not replaced by the
    // style's own standard palette.
    QApplication::setPalette(LightPalette());
}

}  // namespace solbeck
