#include "fiscal/issuing/NfceDirectReceipt.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/report/RvdDFeReport.h"
#include "platform/print/Printers.h"
#include "platform/vcl/ExtCtrls.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <exception>

namespace nfceDireto {

namespace {

constexpr int kQrDaruma = 180;
constexpr int kQr = 280;
constexpr int kDarumaX = 45;
constexpr int kDarumaShift = 120;
constexpr double kPaperWidthMm = 80;
constexpr int kFontPoints = 8;
constexpr int kHyphens = 58;
constexpr int kMinPixels = 6;

QString Digits(const QString& text)
{
    QString d;
    for (QChar c : text)
        if (c.isDigit()) d += c;
    return d;
}

} // namespace

bool Daruma(const QString& tipoImpressora) { return tipoImpressora.trimmed().toUpper() == QLatin1String("DARUMA"); }

bool ComCliente(const QString& cpfCnpj)
{
    const QString d = Digits(cpfCnpj);
    if (d == QLatin1String("00000000000000") || d == QLatin1String("00000000000")) return false;
    return FuncoesU::IsValidCpfCnpj(d);
}

QList<QString> LinhasConsulta(const QString& url)
{
    QString t = url;
    const qsizetype barras = t.indexOf(QLatin1String("//"));
    if (barras >= 0) t = t.mid(barras + 2);
    t = t.trimmed();
    QList<QString> linhas{t.left(40)};
    if (t.size() > 40) linhas << t.mid(40, 40);
    return linhas;
}

TLayout Layout(const TReceiptInput& in, int h)
{
    TLayout l;
    const int x = in.MargemEsq * 10 + 15;
    auto at = [&](int y, const QString& text) {
        l.Texts << TText{x, y, text};
        l.Bottom = std::max(l.Bottom, y + h);
    };
    auto feed = [&](int from, int offset) {
        for (int i = 0; i <= std::max(0, in.LinhasSaltar); ++i) at((from + i) * h + offset, QStringLiteral(" "));
    };
    if (in.Protocolo.trimmed().isEmpty()) {
        at(h, kSemInternet);
        feed(2, 380);
        return l;
    }
    int n = 1;
    if (ComCliente(in.CpfCnpj)) {
        at(0, QStringLiteral("CLIENTE"));
        at(h, QStringLiteral("CPF/CNPJ/ID:") + in.CpfCnpj);
        at(2 * h, QStringLiteral("NOME/RAZAO:") + in.NomeRazao);
        at(3 * h, QString(kHyphens, QLatin1Char('-')));
        n = 4;
    }
    at(n * h,
       QStringLiteral("Numero:%1 Serie:%2 VIA CONSUMIDOR").arg(in.Numero, 9, 10, QLatin1Char('0')).arg(in.Serie));
    at((n + 1) * h, QStringLiteral("Emissao: ") + in.Recibo);
    int linha = n + 3;
    at(linha * h, QStringLiteral("CONSULTE PELA CHAVE EM"));
    for (const QString& parte : LinhasConsulta(in.UrlConsulta)) at(++linha * h, parte);
    linha += 2;
    at(linha * h, QStringLiteral("CHAVE DE ACESSO") + QString(9, QLatin1Char(' ')));
    at(++linha * h, in.Chave.left(22));
    at(++linha * h, in.Chave.mid(22, 22));
    linha += 2;
    at(linha * h, QStringLiteral("CONSULTA VIA LEITOR DE QR CODE"));
    const int q = linha + 1;
    const bool daruma = Daruma(in.TipoImpressora);
    const int sobe = daruma ? kDarumaShift : 0;
    l.Qr = daruma ? QRect(kDarumaX, q * h, kQrDaruma, kQrDaruma) : QRect(x, q * h, kQr, kQr);
    l.Bottom = std::max(l.Bottom, l.Qr.bottom() + 1);
    at(q * h + 320 - sobe, QStringLiteral("PROTOCOLO DE AUTORIZACAO:") + in.Protocolo);
    at((q + 1) * h + 320 - sobe, QStringLiteral("DATA/HORA EMISSAO:") + in.Recibo);
    at((q + 2) * h + 360 - sobe, in.Rodape);
    feed(q + 3 + (daruma ? 2 : 0), 380 - sobe);
    return l;
}

QImage RenderQr(const QString& qrCode, QString& erro)
{
    erro.clear();
    if (qrCode.trimmed().isEmpty()) {
        erro = QStringLiteral("Não foi possível gerar o QR Code da NFC-e: a nota não tem o texto do QR Code.");
        return QImage();
    }
    try {
        TPicture picture;
        dfe::PaintQRCode(qrCode.trimmed(), picture);
        if (!picture.Empty()) return picture.Image();
        erro = QStringLiteral("Não foi possível gerar o QR Code da NFC-e.");
    } catch (const std::exception& e) {
        erro = QStringLiteral("Não foi possível gerar o QR Code da NFC-e: ") + QString::fromUtf8(e.what());
    }
    return QImage();
}

QString Print(const TReceiptInput& in, const QImage& qr, TPrinter& printer)
{
    // The font's size in this printer's units, narrowed until the widest line fits the paper.
    const int dpi = printer.Resolution();
    const double larguraPapel = kPaperWidthMm / 25.4 * dpi;
    QFont fonte(QStringLiteral("Courier"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    // Where "Courier" is missing the system's fixed-pitch font keeps the columns.
    if (!QFontInfo(fonte).fixedPitch()) fonte.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    int pixels = std::max(kMinPixels, kFontPoints * dpi / 72);
    fonte.setPixelSize(pixels);
    auto largura = [&](const QFont& f) {
        const QFontMetrics fm(f);
        int w = 0;
        for (const TText& t : Layout(in, 1).Texts) w = std::max(w, t.X + fm.horizontalAdvance(t.Text));
        return w;
    };
    while (pixels > kMinPixels && largura(fonte) > larguraPapel) fonte.setPixelSize(--pixels);
    const int h = QFontMetrics(fonte).height();
    const TLayout l = Layout(in, h);

    printer.Title = QStringLiteral("NFC-e %1").arg(in.Numero);
    printer.PageSizeMM = QSizeF(kPaperWidthMm, std::max(40.0, (l.Bottom + h) * 25.4 / dpi));
    printer.Orientation = poPrinterPortrait;
    if (!printer.BeginDoc()) return printer.LastError();
    QPainter* p = printer.Canvas();
    p->setFont(fonte);
    QPen pen(Qt::black);
    pen.setWidth(5);
    p->setPen(pen);
    const int ascent = QFontMetrics(fonte).ascent();
    for (const TText& t : l.Texts) p->drawText(t.X, t.Y + ascent, t.Text);
    if (!qr.isNull() && !l.Qr.isEmpty())
        p->drawImage(l.Qr.topLeft(), qr.scaled(l.Qr.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    if (!printer.EndDoc()) return printer.LastError();
    return QString();
}

} // namespace nfceDireto
