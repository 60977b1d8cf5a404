// One start-up, timed from before the application object to the main window's
// first paint; prints the microseconds and exits.
//   startup_probe bare            a bare QMainWindow
//   startup_probe bare-text       a bare QMainWindow with one Japanese label,
//                                 which pays for loading the fonts as well
//   startup_probe solbeck FOLDER  the program's main window over FOLDER
#include "ui/document/ProgramContext.h"
#include "ui/frame/MainWindow.h"
#include "ui/platform/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace solbeck;

namespace {

using Clock = std::chrono::steady_clock;

class FirstPaint : public QObject {
public:
    explicit FirstPaint(Clock::time_point start) : start_(start) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
            std::printf("%lld\n", static_cast<long long>(us));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
        return QObject::eventFilter(o, e);
    }

private:
    Clock::time_point start_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    if (argc < 2) return 2;
    const bool bare = std::strcmp(argv[1], "bare") == 0;
    const bool bareText = std::strcmp(argv[1], "bare-text") == 0;
    QApplication app(argc, argv);
    FirstPaint probe(start);
    QMainWindow* w = nullptr;
    std::unique_ptr<ProgramContext> context;  // outlives the main window
    if (bare || bareText) {
        w = new QMainWindow;
        w->resize(843, 630);
        if (bareText) {
            fonts::InstallFonts();
            auto* label = new QLabel(QStringLiteral("ソルベック　年間リスト"), w);
            label->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
            w->setCentralWidget(label);
        }
    } else {
        if (argc < 3) return 2;
        fonts::InstallFonts();
        context = std::make_unique<ProgramContext>(argv[2], TheDialogs());
        w = new MainWindow(*context);
    }
    w->installEventFilter(&probe);
    w->show();
    int rc = app.exec();
    delete w;
    return rc;
}
