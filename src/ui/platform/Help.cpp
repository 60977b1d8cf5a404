/*
 * Opens a topic of the help file in a viewer and renders topics as pages. ShowTopic finds the file
 * (data folder first, then the installed one), reads every topic and checks that the asked-for id
 * is among them. Only then does it hand the topics to a HelpViewer that is a direct child of the
 * caller's window. The viewer lists each topic's title in its contents list and turns the chosen
 * topic's body into HTML with PageHtml. "→" lines become links whose fragment is a topic id, which
 * anchorClicked passes back to showTopicId.
 */
#include "ui/platform/Help.h"

#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace solbeck {

namespace help {

// The data folder is checked before the installed one, and empty folder names are skipped. isFile
// is required, so a directory that happens to carry the help file's name is passed over.
QString HelpFilePath(const HelpPlaces& places) {
    for (const QString& folder : {places.dataFolder, places.installedFolder}) {
        if (folder.isEmpty()) continue;
        const QString path = QDir(folder).filePath(kHelpFile);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

// If the text has no newline, find returns npos and substr takes the whole text as the title. A
// blank first line falls back to the id, so a topic whose first line is only spaces is listed by
// its id.
QString TopicTitle(const Topic& topic) {
    const std::size_t end = topic.text.find('\n');
    QString title = Glass(topic.text.substr(0, end)).trimmed();
    return title.isEmpty() ? QString::fromStdString(topic.id) : title;
}

// A topic of a single line has an empty body.
QString TopicBody(const Topic& topic) {
    const std::size_t end = topic.text.find('\n');
    return end == std::string::npos ? QString() : Glass(topic.text.substr(end + 1));
}

// Both failures report through dialogs and return before any viewer is made or reused, so an
// existing viewer keeps its old page.
void ShowTopic(QWidget* parent, Dialogs& dialogs, const HelpPlaces& places, int helpContext) {
    const std::string topicId = TopicId(helpContext);
    const QString topic = QString::fromStdString(topicId);
    const QString caption = QStringLiteral("【ヘルプ】");
    const QString path = HelpFilePath(places);
    if (path.isEmpty()) {
        dialogs.Message(parent,
                             QStringLiteral("ヘルプファイル「%1」が見つかりません。\n（トピック %2）").arg(kHelpFile, topic),
                             caption, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    std::vector<Topic> topics = ReadTopics(PathBytes(path));
    bool found = false;
    for (const Topic& t : topics) found = found || t.id == topicId;
    if (!found) {
        dialogs.Message(parent,
                             QStringLiteral("ヘルプファイル「%1」にトピック %2 がありません。").arg(kHelpFile, topic),
                             caption, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    // One viewer per window, so help asked from a modal dialog is a window of
    // that dialog and can be used while it stays open.
    QWidget* owner = parent ? parent->window() : nullptr;
    // Only direct children of the window are searched, so each window (or modal dialog) gets its
    // own viewer. With no parent there is no owner, and every call makes a new top-level viewer.
    HelpViewer* viewer = owner ? owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!viewer) {
        viewer = new HelpViewer(owner);
        // Closing the viewer destroys it, so the next request from that window builds a fresh one.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The topics are replaced on every call, so the viewer always reflects the file as just read.
    viewer->setTopics(std::move(topics));
    viewer->showTopicId(topicId);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

}  // namespace help

namespace {

// The topic whose title is exactly title, or null.
const help::Topic* TopicTitled(const std::vector<help::Topic>& topics, const QString& title) {
    // When titles repeat, the first topic with that title wins.
    for (const help::Topic& t : topics)
        if (help::TopicTitle(t) == title) return &t;
    return nullptr;
}

// A topic's body as a page: paragraphs split at blank lines, "■" lines as
// headings, a line "→" and another topic's title as a link to it, the other
// lines kept as they are written.
QString PageHtml(const QString& title, const QString& body, const std::vector<help::Topic>& topics) {
    QString html = QStringLiteral("<h2>%1</h2>").arg(title.toHtmlEscaped());
    QStringList paragraph;
    // Lines gathered since the last break form one paragraph joined by <br>. A blank line or a
    // heading closes it.
    auto flush = [&] {
        if (!paragraph.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(paragraph.join(QStringLiteral("<br>")));
        paragraph.clear();
    };
    for (const QString& line : body.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            flush();
        } else if (line.startsWith(QStringLiteral("■"))) {
            flush();
            html += QStringLiteral("<h3>%1</h3>").arg(line.mid(1).trimmed().toHtmlEscaped());
        } else if (const help::Topic* target = line.startsWith(QStringLiteral("→"))
                                                   ? TopicTitled(topics, line.mid(1).trimmed())
                                                   : nullptr) {
            // The href fragment carries the target's id, which the viewer's anchorClicked handler
            // reads back. A "→" line naming no known title falls through to the plain-line branch.
            paragraph << QStringLiteral("→ <a href=\"#%1\">%2</a>")
                             .arg(QString::fromStdString(target->id), line.mid(1).trimmed().toHtmlEscaped());
        } else {
            // Leading blanks indent the line, as written.
            QString escaped = line.toHtmlEscaped();
            int lead = 0;
            while (lead < escaped.size() && (escaped[lead] == QLatin1Char(' ') || escaped[lead] == QChar(0x3000))) ++lead;
            paragraph << QString(QStringLiteral("&nbsp;")).repeated(lead) + escaped.mid(lead);
        }
    }
    // The last paragraph has no blank line after it, so it is closed here.
    flush();
    return html;
}

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("helpViewer"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ソルベック ヘルプ"));
    setFont(fonts::Pixel(fonts::kPGothic, 14));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);

    auto* side = new QWidget(splitter);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto* contentsLabel = new QLabel(QStringLiteral("目次"), side);
    contentsLabel->setObjectName(QStringLiteral("contentsLabel"));
    contentsLabel->setFont(fonts::Pixel(fonts::kPGothic, 14, true));
    contents = new QListWidget(side);
    contents->setObjectName(QStringLiteral("contents"));
    sideLayout->addWidget(contentsLabel);
    sideLayout->addWidget(contents);

    page = new QTextBrowser(splitter);
    page->setObjectName(QStringLiteral("page"));
    // With link opening off, the browser never navigates by itself. Clicks reach only the handler,
    // and a fragment naming no topic leaves the page as it is.
    page->setOpenLinks(false);
    connect(page, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { showTopicId(link.fragment().toStdString()); });
    page->setFont(fonts::Pixel(fonts::kPGothic, 15));
    splitter->addWidget(side);
    splitter->addWidget(page);
    // The page takes any extra width. The contents pane keeps its share.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({290, 560});
    layout->addWidget(splitter);

    auto* buttons = new QDialogButtonBox(this);
    closeButton = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(contents, &QListWidget::currentRowChanged, this, &HelpViewer::showRow);
    resize(860, 600);
}

void HelpViewer::setTopics(std::vector<help::Topic> topics) {
    // Signals are blocked so clearing and refilling the list cannot call showRow against rows of
    // the old topics.
    const QSignalBlocker quiet(contents);
    topics_ = std::move(topics);
    contents->clear();
    for (const help::Topic& t : topics_) contents->addItem(help::TopicTitle(t));
}

bool HelpViewer::showTopicId(const std::string& topicId) {
    for (std::size_t i = 0; i < topics_.size(); ++i) {
        if (topics_[i].id != topicId) continue;
        contents->setCurrentRow(static_cast<int>(i));
        // showRow is called directly because setCurrentRow on a row that is already current emits
        // no currentRowChanged, and the page would keep the old topic's HTML.
        showRow(static_cast<int>(i));
        return true;
    }
    return false;
}

std::string HelpViewer::currentTopicId() const {
    const int row = contents->currentRow();
    // Returns an empty string when nothing is selected, for example right after setTopics.
    return row >= 0 && row < static_cast<int>(topics_.size()) ? topics_[static_cast<std::size_t>(row)].id : std::string();
}

void HelpViewer::showRow(int row) {
    // Rejects the -1 row that an empty or cleared list reports.
    if (row < 0 || row >= static_cast<int>(topics_.size())) return;
    const help::Topic& t = topics_[static_cast<std::size_t>(row)];
    const QString title = help::TopicTitle(t);
    setWindowTitle(QStringLiteral("ソルベック ヘルプ － %1").arg(title));
    page->setHtml(PageHtml(title, help::TopicBody(t), topics_));
}

}  // namespace solbeck
