#include "fiscal/issuing/PortalBrowser.h"

#include "platform/rtl/IniFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

// The page of the portal browser: only https (and the blank page) is followed, no window is
// opened and the portal's console output stays out of the program's log.
class TPortalPage : public QWebEnginePage {
public:
    TPortalPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
    {
        connect(this, &QWebEnginePage::certificateError, this,
                [](const QWebEngineCertificateError& error) { QWebEngineCertificateError(error).rejectCertificate(); });
    }

    static bool Allowed(const QUrl& url)
    {
        return url.scheme() == QLatin1String("https") || url.toString() == QLatin1String("about:blank");
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return Allowed(url); }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

TWebBrowser::TWebBrowser(QWidget* parent) : TControlOf<QWebEngineView>(parent)
{
    // No storage name: an off-the-record profile, nothing of it reaches the disk.
    profile_ = std::make_unique<QWebEngineProfile>();
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile_->setSpellCheckEnabled(false);
    page_ = new TPortalPage(profile_.get(), nullptr);
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page_->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    setPage(page_);
    QObject::connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (OnDocumentComplete) OnDocumentComplete(ok);
    });
    QObject::connect(page_, &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (OnProgress) OnProgress(percent >= 100 ? -1 : percent, 100);
    });
    QObject::connect(profile_.get(), &QWebEngineProfile::downloadRequested, this,
                     [this](QWebEngineDownloadRequest* r) { Downloaded(r); });
}

TWebBrowser::~TWebBrowser()
{
    OnDocumentComplete = nullptr;
    OnProgress = nullptr;
    QObject::disconnect(page_, nullptr, this, nullptr);
    setPage(nullptr);
    // The page goes before its profile.
    delete page_;
    profile_.reset();
}

bool TWebBrowser::Navigate(const QString& address)
{
    const QUrl url(address);
    if (!url.isValid() || !TPortalPage::Allowed(url)) return false;
    page_->load(url);
    return true;
}

QString TWebBrowser::LocationURL() const { return page_->url().toString(); }

QString TWebBrowser::JsString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

void TWebBrowser::RunScript(const QString& script, std::function<void(const QVariant&)> done)
{
    QPointer<TWebBrowser> self(this);
    page_->runJavaScript(script, [self, done = std::move(done)](const QVariant& v) {
        if (self && done) done(v);
    });
}

void TWebBrowser::WhenBody(const QString& expression, std::function<void(const QString&)> done, int tries)
{
    RunScript(QStringLiteral("document.body ? String(%1) : null").arg(expression),
              [this, expression, done, tries](const QVariant& v) {
                  if (!v.isNull() && v.isValid()) {
                      done(v.toString());
                      return;
                  }
                  // No body yet: look again shortly, for at most about ten seconds.
                  if (tries <= 0) {
                      done(QString());
                      return;
                  }
                  QPointer<TWebBrowser> self(this);
                  QTimer::singleShot(50, this, [self, expression, done, tries] {
                      if (self) self->WhenBody(expression, done, tries - 1);
                  });
              });
}

void TWebBrowser::BodyText(std::function<void(const QString&)> done)
{
    WhenBody(QStringLiteral("document.body.innerText"), std::move(done), 200);
}

void TWebBrowser::BodyHtml(std::function<void(const QString&)> done)
{
    WhenBody(QStringLiteral("document.body.innerHTML"), std::move(done), 200);
}

void TWebBrowser::Links(std::function<void(const QStringList&)> done)
{
    RunScript(QStringLiteral("Array.from(document.links).map(function(a){return a.href;})"),
              [done](const QVariant& v) { done(v.toStringList()); });
}

void TWebBrowser::Images(std::function<void(const QStringList&)> done)
{
    RunScript(QStringLiteral("Array.from(document.images).map(function(i){return i.src;})"),
              [done](const QVariant& v) { done(v.toStringList()); });
}

void TWebBrowser::FillAndClick(const std::vector<std::pair<QString, QString>>& values, const QString& click,
                               std::function<void(bool)> done)
{
    // Every name and value goes in as a string literal: nothing of them is run as script.
    QString script = QStringLiteral("(function(){function el(n){return document.getElementsByName(n)[0];}");
    for (const auto& [name, value] : values) script += QStringLiteral("if(!el(%1))return false;").arg(JsString(name));
    if (!click.isEmpty()) script += QStringLiteral("if(!el(%1))return false;").arg(JsString(click));
    for (const auto& [name, value] : values)
        script += QStringLiteral("el(%1).value=%2;").arg(JsString(name), JsString(value));
    if (!click.isEmpty()) script += QStringLiteral("el(%1).click();").arg(JsString(click));
    script += QStringLiteral("return true;})()");
    RunScript(script, [done](const QVariant& v) {
        if (done) done(v.toBool());
    });
}

void TWebBrowser::DownloadToFile(const QString& address, const QString& file, qint64 maxBytes,
                                 std::function<void(const QString&)> done)
{
    const QUrl url(address);
    if (url.scheme() != QLatin1String("https")) {
        done(QStringLiteral("Endereço recusado: %1").arg(address));
        return;
    }
    downloads_.push_back({url.toString(), file, QString(), maxBytes, std::move(done)});
    page_->download(url);
}

void TWebBrowser::Downloaded(QWebEngineDownloadRequest* request)
{
    auto it = downloads_.begin();
    while (it != downloads_.end() && it->Address != request->url().toString()) ++it;
    if (it == downloads_.end()) {
        // Nothing the screen asked for is saved.
        request->cancel();
        return;
    }
    TDownload d = std::move(*it);
    downloads_.erase(it);
    // A fresh folder of its own: the engine would rename instead of replacing an existing file.
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid()) {
        request->cancel();
        d.Done(QStringLiteral("Não foi possível criar a pasta temporária do download."));
        return;
    }
    request->setDownloadDirectory(folder->path());
    request->setDownloadFileName(QStringLiteral("download.bin"));
    auto finished = std::make_shared<bool>(false);
    auto finish = [d, folder, finished](const QString& error) {
        if (*finished) return;
        *finished = true;
        if (!error.isEmpty()) {
            d.Done(error);
            return;
        }
        const QString from = folder->filePath(QStringLiteral("download.bin"));
        QFile::remove(d.File);
        if (!QFile::copy(from, d.File)) {
            d.Done(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(d.File));
            return;
        }
        d.Done(QString());
    };
    const qint64 maxBytes = d.MaxBytes;
    QObject::connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this, [request, maxBytes, finish] {
        if (request->receivedBytes() > maxBytes) {
            request->cancel();
            finish(QStringLiteral("O arquivo baixado passa de %1 bytes.").arg(maxBytes));
        }
    });
    QObject::connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this, [request, maxBytes, finish] {
        if (!request->isFinished()) return;
        if (request->state() != QWebEngineDownloadRequest::DownloadCompleted)
            finish(QStringLiteral("Falha no download: %1").arg(request->interruptReasonString()));
        else if (request->receivedBytes() > maxBytes)
            finish(QStringLiteral("O arquivo baixado passa de %1 bytes.").arg(maxBytes));
        else finish(QString());
    });
    request->accept();
}

namespace PortalBrowser {

QString StationConfigFile(const QString& folder)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name))
        if (f.fileName().compare(QLatin1String("config.ini"), Qt::CaseInsensitive) == 0) return f.absoluteFilePath();
    return dir.filePath(QStringLiteral("config.ini"));
}

QString NfeHost(const QString& iniFile)
{
    return rtl::TIniFile(iniFile)
        .ReadString(QStringLiteral("PORTAL"), QStringLiteral("NFE_NACIONAL"), QString())
        .trimmed();
}

QString SefazHost(const QString& iniFile)
{
    return rtl::TIniFile(iniFile)
        .ReadString(QStringLiteral("PORTAL"), QStringLiteral("SEFAZ_CONTRIBUINTE"), QString())
        .trimmed();
}

} // namespace PortalBrowser
