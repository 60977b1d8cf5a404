#include "ui/platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

namespace solbeck {

namespace {

struct NameFilter {
    QString caption;
    QStringList patterns;  // as the program gives them, non-ASCII allowed
};

QList<NameFilter> ParseFilters(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split('|');
    QList<NameFilter> out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out.append({parts[i], parts[i + 1].split(';', Qt::SkipEmptyParts)});
    return out;
}

bool IsAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// Qt's filter parser accepts ASCII only: every other character becomes '?',
// which matches one character as the original does, so the stand-in lets
// through a superset that the proxy then narrows.
QString AsciiStandIn(const QString& pattern) {
    QString out = pattern;
    for (QChar& c : out)
        if (c.unicode() >= 0x80) c = QLatin1Char('?');
    return out;
}

// Hides the files that the stand-in patterns let through but the real
// patterns do not; folders always show.
class ExactNameProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setPatterns(const QStringList& patterns) {
        exact_.clear();
        for (const QString& p : patterns)
            if (!IsAscii(p))
                exact_.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                                 QRegularExpression::CaseInsensitiveOption));
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (exact_.isEmpty()) return true;
        auto* fs = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!fs) return true;
        const QModelIndex index = fs->index(row, 0, parent);
        if (fs->isDir(index)) return true;
        const QString name = fs->fileName(index);
        for (const QRegularExpression& re : exact_)
            if (re.match(name).hasMatch()) return true;
        return false;
    }

private:
    QList<QRegularExpression> exact_;
};

QString StartPath(const FileDialogSpec& spec) {
    if (spec.fileName.isEmpty()) return spec.initialDir;
    QFileInfo fi(spec.fileName);
    if (fi.isAbsolute()) return spec.fileName;
    return spec.initialDir.isEmpty() ? spec.fileName : spec.initialDir + "/" + spec.fileName;
}

}  // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileDialogSpec& spec, FileDialogMode mode) {
    const QList<NameFilter> filters = ParseFilters(spec.filter);
    // Captions given without their patterns are shown that way, as the
    // program names them; a caption that lists its patterns keeps them.
    bool captionsOnly = !filters.isEmpty();
    bool needsProxy = false;
    QStringList qtFilters;
    for (const NameFilter& f : filters) {
        QStringList standIns;
        for (const QString& p : f.patterns) {
            standIns << AsciiStandIn(p);
            needsProxy = needsProxy || !IsAscii(p);
        }
        if (f.caption.contains('(')) captionsOnly = false;
        qtFilters << (f.caption.contains('(') && IsAscii(f.patterns.join(' '))
                          ? f.caption
                          : f.caption + " (" + standIns.join(' ') + ")");
    }

    auto dlg = std::make_unique<QFileDialog>(parent, spec.title, StartPath(spec));
    // Qt's own dialog whatever the desktop: it alone takes the proxy of
    // exact names, and a desktop's dialog (GTK's, through the gtk3 platform
    // theme) runs a toolkit of its own inside this program, which may end it.
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    if (captionsOnly) dlg->setOption(QFileDialog::HideNameFilterDetails);
    dlg->setNameFilters(qtFilters);
    dlg->setAcceptMode(mode == FileDialogMode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (mode == FileDialogMode::Open)
        dlg->setFileMode(spec.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    else
        dlg->setFileMode(QFileDialog::AnyFile);
    dlg->setDefaultSuffix(spec.defaultExt);
    if (mode == FileDialogMode::Save && !spec.overwritePrompt) dlg->setOption(QFileDialog::DontConfirmOverwrite);

    if (needsProxy) {
        auto* proxy = new ExactNameProxy(dlg.get());
        dlg->setProxyModel(proxy);
        if (!filters.isEmpty()) proxy->setPatterns(filters.first().patterns);
        QObject::connect(dlg.get(), &QFileDialog::filterSelected, proxy, [proxy, filters, qtFilters](const QString& f) {
            const auto i = qtFilters.indexOf(f);
            proxy->setPatterns(i >= 0 ? filters[i].patterns : QStringList());
        });
    }
    return dlg;
}

}  // namespace solbeck
