#include "fiscal/core/report/RvdDFeReport.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/Registry.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>

namespace dfe {

namespace {

// "0" for no decimals, otherwise ",0." and the zeros: thousands grouped.
QString MascaraDeCasas(int casas)
{
    return casas <= 0 ? QStringLiteral("0") : QStringLiteral(",0.") + QString(casas, QLatin1Char('0'));
}

} // namespace

// ---- TCasasDecimais ---------------------------------------------------------------------------

TCasasDecimais::TCasasDecimais(rvd::TRvdComponent* AOwner) : rvd::TRvdComponent(AOwner)
{
    Name = QStringLiteral("CasasDecimais");
}

void TCasasDecimais::SetqCom(int AValue) { FqCom = std::clamp(AValue, 0, 4); }

void TCasasDecimais::SetvUnCom(int AValue) { FvUnCom = std::clamp(AValue, 0, 10); }

// ---- TRvdDFeReport ----------------------------------------------------------------------------

QString SistemaPadraoDFe()
{
    win::TRegistry registry;
    registry.RootKey = win::HKEY_LOCAL_MACHINE;
    if (registry.OpenKeyReadOnly(QStringLiteral("Software\\Mirav"))) {
        const QString valor = registry.ReadString(QStringLiteral("SistemaDFe")).trimmed();
        if (!valor.isEmpty()) return valor;
    }
    return QStringLiteral("Mirav");
}

TRvdDFeReport::TRvdDFeReport(rvd::TRvdComponent* AOwner)
    : rvd::TRvdComponent(AOwner), Sistema(SistemaPadraoDFe()), FCasasDecimais(std::make_unique<TCasasDecimais>(this))
{
}

TRvdDFeReport::~TRvdDFeReport() = default;

void TRvdDFeReport::SetNumCopias(int AValue)
{
    if (AValue >= 0) FNumCopias = AValue;
}

QString TRvdDFeReport::PathPDF()
{
    QString caminho = FPathPDF.trimmed();
    if (caminho.isEmpty())
        caminho = rtl::IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath()) + QStringLiteral("pdf/");
    if (UsaSeparadorPathPDF) caminho = rtl::IncludeTrailingPathDelimiter(SeparatePath(caminho));
    return caminho;
}

void TRvdDFeReport::SetPathPDF(const QString& AValue)
{
    if (AValue == FPathPDF) return;
    QString caminho = AValue.trimmed();
    if (!rtl::ExtractFileExt(caminho).isEmpty()) {
        SetNomeDocumento(rtl::ExtractFileName(caminho));
        caminho = rtl::ExtractFilePath(caminho);
    }
    if (!caminho.isEmpty()) FPathPDF = rtl::IncludeTrailingPathDelimiter(caminho);
}

void TRvdDFeReport::SetNomeDocumento(const QString& AValue)
{
    if (AValue == FNomeDocumento) return;
    QString nome = AValue.trimmed();
    const QString pasta = rtl::ExtractFilePath(nome);
    if (!pasta.isEmpty()) {
        SetPathPDF(pasta);
        nome = rtl::ExtractFileName(nome);
    }
    if (nome.isEmpty()) return;
    if (rtl::ExtractFileExt(nome).isEmpty()) nome += QStringLiteral(".pdf");
    FNomeDocumento = nome;
}

QString TRvdDFeReport::SeparatePath(const QString& APath) { return APath; }

QString TRvdDFeReport::FormatarQuantidade(double dValor, bool dForcarDecimais)
{
    if (rtl::Frac(dValor) > 0 || dForcarDecimais) {
        const TCasasDecimais& c = *FCasasDecimais;
        return rtl::FormatFloat(c.Formato == tdetMascara ? c.MaskqCom : MascaraDeCasas(c.qCom()), dValor);
    }
    return rtl::FloatToStr(dValor);
}

QString TRvdDFeReport::FormatarValorUnitario(double dValor)
{
    const TCasasDecimais& c = *FCasasDecimais;
    return rtl::FormatFloat(c.Formato == tdetMascara ? c.MaskvUnCom : MascaraDeCasas(c.vUnCom()), dValor);
}

// ---- QR code ----------------------------------------------------------------------------------

void PaintQRCode(const QString& FText, TPicture& APict, TQRTextEncoding AEncoding)
{
    TBarcodeOptions opcoes;
    opcoes.qrLevel = TQRErrorLevel::M;
    opcoes.qrEncoding = AEncoding;
    const TBarcode codigo(TBarcodeKind::QRCode, FText, opcoes);
    if (!codigo.IsValid()) throw rtl::Exception(codigo.ErrorText());

    const int margem = 1;
    QImage imagem(codigo.Columns() + 2 * margem, codigo.Rows() + 2 * margem, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    for (int linha = 0; linha < codigo.Rows(); ++linha)
        for (int coluna = 0; coluna < codigo.Columns(); ++coluna)
            if (codigo.Module(linha, coluna)) imagem.setPixel(coluna + margem, linha + margem, qRgb(0, 0, 0));
    APict.Assign(imagem);
}

} // namespace dfe
