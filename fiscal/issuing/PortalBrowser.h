#pragma once
// The embedded browser of the portal screens. Each control has a private profile kept in memory
// only (no disk cache, no persistent cookies), discarded with the control; it goes by https only
// and refuses every certificate error. Page access is asynchronous: the load signals and the
// script callbacks report back on the main thread, never through a nested event loop.

#include "platform/vcl/Controls.h"

#include <QPointer>
#include <QStringList>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWebEngineProfile;
class QWebEngineDownloadRequest;
class TPortalPage;

class TWebBrowser : public TControlOf<QWebEngineView> {
public:
    explicit TWebBrowser(QWidget* parent);
    ~TWebBrowser() override;

    // Goes to address when it is https (or "about:blank"); false for anything else.
    bool Navigate(const QString& address);
    // The current top-level address ("" before the first page).
    QString LocationURL() const;
    QWebEngineProfile* Profile() const { return profile_.get(); }

    // ---- Page access (callbacks run later, on the main thread, while the control lives) ------
    // The body's visible text, once the document has a body.
    void BodyText(std::function<void(const QString& text)> done);
    // The body's HTML, once the document has a body.
    void BodyHtml(std::function<void(const QString& html)> done);
    // The addresses of the page's links, and of its images, in document order.
    void Links(std::function<void(const QStringList& links)> done);
    void Images(std::function<void(const QStringList& sources)> done);
    // Gives each named element its value, then clicks the element named click (when not
    // empty); false when one of them is missing (then nothing is clicked).
    void FillAndClick(const std::vector<std::pair<QString, QString>>& values, const QString& click,
                      std::function<void(bool ok)> done);
    // Copies the resource at address into file within this browser's session (its cookies and
    // proxy, verified TLS), replacing the file; at most maxBytes. done gets "" or the error.
    void DownloadToFile(const QString& address, const QString& file, qint64 maxBytes,
                        std::function<void(const QString& error)> done);

    // ---- Events ------------------------------------------------------------------------------
    std::function<void(bool ok)> OnDocumentComplete;
    std::function<void(qint64 progress, qint64 total)> OnProgress;

    // A quoted JavaScript string literal of text (safe for any text).
    static QString JsString(const QString& text);

private:
    void RunScript(const QString& script, std::function<void(const QVariant&)> done);
    void WhenBody(const QString& expression, std::function<void(const QString&)> done, int tries);
    void Downloaded(QWebEngineDownloadRequest* request);

    std::unique_ptr<QWebEngineProfile> profile_;
    TPortalPage* page_ = nullptr;
    struct TDownload {
        QString Address, File, Folder;
        qint64 MaxBytes = 0;
        std::function<void(const QString&)> Done;
    };
    std::vector<TDownload> downloads_;
};

namespace PortalBrowser {
// The station's config.ini in folder, whatever the case of its name (config.ini when none).
QString StationConfigFile(const QString& folder);
// The portals' hosts, settings of the station's config.ini (section PORTAL), empty until set.
QString NfeHost(const QString& iniFile);
QString SefazHost(const QString& iniFile);
inline const QString kSefazHostNotSet =
    QStringLiteral("O endereço do portal do contribuinte da SEFAZ não está configurado.");
} // namespace PortalBrowser
