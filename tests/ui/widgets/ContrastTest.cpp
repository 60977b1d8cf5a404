// Every text of every window against what is drawn behind it, under whatever
// style and desktop theme the environment asks for (CTest runs this under no
// theme, QT_STYLE_OVERRIDE=Adwaita-Dark and the GTK dark theme): at least
// 4.5:1, or 3:1 for bold text of 14 pt and more. The text colour is the one the
// control asks the style for (its palette), the background the colour most of
// the text's box shows on the grabbed window, and the colour in that box that
// stands out most from it, should the style have drawn the text in another.
//
// The captions the windows colour themselves (red 閉じる, magenta 削除, a yellow
// group title ...) keep their colours on the light face whatever the
// environment, and some of those stay under 4.5:1 there; they are listed, and
// only a change of the background under them fails.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "BusyYear.h"
#include "support/Pixels.h"
#include "ui/entry/EntryDialog.h"
#include "ui/entry/NameListEditor.h"
#include "ui/widgets/LabelPanel.h"

using namespace solbeck;

namespace {

double Luminance(const QColor& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The light face and field the windows are drawn on.
bool OnTheLightFace(const QColor& background) { return Luminance(background) > 0.75; }

struct Measure {
    std::string what;
    QColor text, background;
    double ratio = 0, limit = 4.5;
};

// The colours behind the text: those of the area's edge (which the text
// seldom touches) that at least a tenth of it shows, a gradient's several;
// and the ink, the colour that stands out most from the commonest of them
// among those at least three pixels of the area show (an anti-aliased edge is
// rarer).
std::pair<std::vector<QColor>, QColor> BackgroundsAndInk(const QImage& img, const QRect& area) {
    std::map<QRgb, int> inside, edge;
    const QRect a = area.intersected(img.rect());
    int ring = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x) {
            const QRgb rgb = img.pixel(x, y) & 0xFFFFFF;
            ++inside[rgb];
            if (y == a.top() || y == a.bottom() || x == a.left() || x == a.right()) ++edge[rgb], ++ring;
        }
    std::vector<QColor> backgrounds;
    QRgb common = 0;
    int most = -1;
    for (const auto& [rgb, n] : edge) {
        if (n * 10 >= ring) backgrounds.emplace_back(rgb);
        if (n > most) most = n, common = rgb;
    }
    QColor ink(common);
    double best = 1;
    for (const auto& [rgb, n] : inside)
        if (n >= 3 && Contrast(QColor(rgb), QColor(common)) > best)
            best = Contrast(QColor(rgb), QColor(common)), ink = QColor(rgb);
    return {backgrounds, ink};
}

// Where a control draws its text, in its own coordinates, and the colour role
// it draws it in; an empty box for a control without text.
std::pair<QRect, QPalette::ColorRole> TextBox(QWidget* w) {
    if (auto* panel = qobject_cast<LabelPanel*>(w))
        return {panel->caption().isEmpty() ? QRect() : panel->contentsRect().adjusted(2, 2, -2, -2), QPalette::WindowText};
    if (auto* label = qobject_cast<QLabel*>(w))
        return {label->text().isEmpty() ? QRect() : label->contentsRect(), QPalette::WindowText};
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (box->title().isEmpty()) return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.subControls = QStyle::SC_GroupBoxLabel;
        opt.textAlignment = box->alignment();
        return {box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box),
                QPalette::WindowText};
    }
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(check);
        opt.text = check->text();
        return {check->text().isEmpty() ? QRect() : check->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, check),
                QPalette::WindowText};
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(radio);
        opt.text = radio->text();
        return {radio->text().isEmpty() ? QRect() : radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio),
                QPalette::WindowText};
    }
    if (auto* button = qobject_cast<QPushButton*>(w))
        return {button->text().isEmpty() ? QRect() : button->rect().adjusted(4, 4, -4, -4), QPalette::ButtonText};
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->currentText().isEmpty()) return {};
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.subControls = QStyle::SC_All;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        return {field, combo->isEditable() ? QPalette::Text : QPalette::ButtonText};
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return {edit->text().isEmpty() ? QRect() : edit->contentsRect().adjusted(2, 2, -2, -2), QPalette::Text};
    if (auto* header = qobject_cast<QHeaderView*>(w))
        return {header->isVisible() ? header->rect().adjusted(2, 2, -2, -2) : QRect(), QPalette::ButtonText};
    return {};
}

// Every text of window under its limit, but the windows' own colours on the
// light face, which go to ownColours.
std::vector<std::string> UnderLimit(QWidget* window, const std::string& name, std::set<std::string>& ownColours) {
    const QImage img = pixels::Grab(window, name.c_str());
    std::vector<std::string> low;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || !w->isEnabled()) continue;
        if (w->window() != window && w->window() != window->window()) continue;  // a window of its own
        auto [box, role] = TextBox(w);
        if (box.isEmpty()) continue;
        box = QRect(w->mapTo(window, box.topLeft()), box.size()).intersected(img.rect());
        if (box.width() < 4 || box.height() < 4) continue;
        const auto [backgrounds, ink] = BackgroundsAndInk(img, box);
        // A label panel draws its caption in a colour of its own.
        const auto* panel = qobject_cast<LabelPanel*>(w);
        const QColor asked = panel ? panel->textColor() : w->palette().color(role);
        const QColor usual = panel ? QColor(Qt::black) : QApplication::palette().color(role);
        double ratio = 21;
        QColor background = backgrounds.empty() ? QColor() : backgrounds.front();
        for (const QColor& b : backgrounds) {
            const double r = std::min(Contrast(asked, b), Contrast(ink, b));
            if (r < ratio) ratio = r, background = b;
        }
        const QFont f = w->font();
        const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
        const double limit = f.bold() && points >= 14 ? 3.0 : 4.5;
        if (ratio >= limit) continue;
        char line[256];
        std::snprintf(line, sizeof line, "%s %s \"%s\": %s on %s, %.2f:1", name.c_str(),
                      w->objectName().toStdString().c_str(), w->metaObject()->className(),
                      asked.name().toStdString().c_str(), background.name().toStdString().c_str(), ratio);
        // Own colours: a colour the window set (its palette's differs from the
        // application's) on the light face.
        const bool own = asked != usual && OnTheLightFace(background) &&
                         Contrast(ink, background) >= Contrast(asked, background) - 0.3;
        if (own)
            ownColours.insert(line);
        else
            low.push_back(line);
    }
    return low;
}

class TextContrast : public BusyYear {};

}  // namespace

TEST_F(TextContrast, EveryTextOfEveryWindowStandsOutFromItsBackground) {
    const char* setting = std::getenv("SOLBECK_LOOK");
    const std::string look = setting ? setting : "plain";
    std::set<std::string> own;
    std::vector<std::string> low;
    auto add = [&](const std::vector<std::string>& found) { low.insert(low.end(), found.begin(), found.end()); };
    // A visit chosen, as the windows are usually seen.
    auto* list = YearList()->findChild<QTreeView*>(QStringLiteral("list"));
    list->setCurrentIndex(list->model()->index(3, 0));
    add(UnderLimit(main.get(), look + "-frame", own));
    const std::pair<Command, const char*> windows[] = {
        {Command::ShowYearList, "year-list"},       {Command::ShowYearStats, "year-stats"},
        {Command::ShowMonthStats, "month-stats"},   {Command::ShowWeekdayStats, "weekday-stats"},
        {Command::ShowShopStats, "shop-stats"},     {Command::ShowRecommendation, "recommendation"},
        {Command::ShowBalanceSearch, "search"},     {Command::ShowYearBars, "year-bars"},
        {Command::ShowMonthBars, "month-bars"},     {Command::ShowBalanceGraph, "balance-graph"},
        {Command::ShowTimeStats, "time-stats"},     {Command::ShowCalendar, "calendar"},
        {Command::ShowLifetime, "lifetime"},        {Command::ShowBackups, "backups"},
        {Command::ShowSpins, "spins"},              {Command::ShowBorderTable, "border-table"},
        {Command::ShowOptions, "options"},          {Command::ShowAbout, "about"},
    };
    for (const auto& [command, name] : windows) {
        ChildWindow* w = Open(command);
        ASSERT_TRUE(w) << name;
        add(UnderLimit(w, look + "-" + name, own));
        if (command == Command::ShowBalanceGraph) {
            w->findChild<QPushButton*>(QStringLiteral("colourButton"))->click();
            QApplication::processEvents();
            ASSERT_TRUE(Colours());
            add(UnderLimit(Colours(), look + "-graph-colours", own));
        }
    }
    EntryDialog entry(program.context, main->document());
    entry.RecordIndex = -1;
    entry.show();
    QApplication::processEvents();
    add(UnderLimit(&entry, look + "-entry", own));
    NameListEditor names(program.context);
    names.Kind = NameField::Shop;
    names.show();
    QApplication::processEvents();
    add(UnderLimit(&names, look + "-names", own));
    QMessageBox question(QMessageBox::Question, QStringLiteral("【削除確認】"),
                         QStringLiteral("選択されているリストを削除します、いいですか"),
                         QMessageBox::Yes | QMessageBox::No, main.get());
    question.show();
    QApplication::processEvents();
    add(UnderLimit(&question, look + "-question", own));

    for (const std::string& line : own) std::printf("the window's own colour: %s\n", line.c_str());
    EXPECT_EQ(low, std::vector<std::string>{});
}

TEST_F(TextContrast, CsvImportOpensQtsOwnFileDialog) {
    // A desktop's own dialog (GTK's, under the gtk3 platform theme) would run
    // another toolkit inside the program; Qt's shows its controls itself.
    SetDialogs(nullptr);
    bool seen = false, ownControls = false;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog) {
            pixels::Grab(dialog, (std::string(std::getenv("SOLBECK_LOOK") ? std::getenv("SOLBECK_LOOK") : "plain") +
                                  "-file-dialog").c_str());
            ownControls = dialog->isVisible() && dialog->findChild<QLineEdit*>() &&
                          dialog->findChild<QLineEdit*>()->isVisible();
        }
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    main->runCommand(Command::ImportCsv);
    SetDialogs(&dialogs);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(ownControls);
}
