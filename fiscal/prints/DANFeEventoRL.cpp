// The NF-e event print's base form and texts.

#include "fiscal/prints/DANFeEventoRL.h"

#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/DANFeRL.h"
#include "fiscal/prints/DFeEventoBands.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {

// Sets up the event report with the DANFE margins and its title, and supplies the PDF information
// from the bound document. The functions below turn event fields into the layout's texts and keep
// no state, so their order of use is free. InfoPdf joins the two halves, taking its title from
// PdfTitle here and its keywords from the DANFE form.
TfrlDANFeEventoRL::TfrlDANFeEventoRL() : TDFeEventoForm(QStringLiteral("RLEvento"), TDFeReportFortes::ApplyMargins)
{
    RLEvento.ReportTitle = QStringLiteral("Danfe Retrato ");
}

TfrlDANFeEventoRL::~TfrlDANFeEventoRL() = default;

std::optional<dfeevento::TPdfInfo> TfrlDANFeEventoRL::InfoPdf() const
{
    // The document is optional, so this check must come before both dereferences below.
    if (!NFe) return std::nullopt;
    return dfeevento::TPdfInfo{danfeevento::PdfTitle(*NFe), TfrlDANFeRL::PdfKeywords(*NFe)};
}

namespace danfeevento {

QString Ambiente(int tpAmb)
{
    // Only the exact production value gives "PRODUÇÃO"; an unknown code prints as without fiscal
    // value.
    return tpAmb == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
}

QString DataHora(double dataHora)
{
    return dataHora == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dataHora);
}

QString Status(int cStat, const QString& xMotivo) { return QString::number(cStat) + QStringLiteral(" - ") + xMotivo; }

QString Titulo(int tpEvento)
{
    // The cast lets the plain int match the enumerators; a value outside them reaches the default
    // title.
    switch (TdfeTpEvento(tpEvento)) {
    case teCCe: return QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
    case teCancelamento: return QStringLiteral("CANCELAMENTO DE NF-E");
    case teManifDestConfirmacao: return QStringLiteral("CONFIRMAÇÃO DA OPERAÇÃO");
    case teManifDestCiencia: return QStringLiteral("CIÊNCIA DA EMISSÃO/OPERAÇÃO");
    case teManifDestDesconhecimento: return QStringLiteral("DESCONHECIMENTO DA OPERAÇÃO");
    case teManifDestOperNaoRealizada: return QStringLiteral("OPERAÇÃO NÃO REALIZADA");
    case teEPECNFe: return QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC");
    case teCancSubst: return QStringLiteral("CANCELAMENTO DE NF-E POR SUBSTITUIÇÃO");
    default: return QStringLiteral("NOME DO EVENTO");
    }
}

QString CondicoesDeUso(const QString& xCondUso)
{
    QString t = xCondUso;
    t.replace(u';', u'\n');
    // Puts the first roman numeral on its own line: "com: I - a;II - b" becomes "com:", "I - a"
    // and "II - b". The match is case-sensitive and needs exactly one space after the colon.
    t.replace(QStringLiteral(": I"), QStringLiteral(":\nI"));
    return t;
}

QString Correcao(const QString& xCorrecao)
{
    QString t = xCorrecao;
    t.replace(u';', u'\n');
    return t;
}

QStringList LinhasEpec(const nfe::TDetEvento& det)
{
    // fromUtf8 must come before the padding so that "á" counts as one character: "Destinatário"
    // has 12 and gets four spaces. A caption above 16 would not be cut and would push its value
    // out of line.
    const auto linha = [](const char* caption, const QString& valor) {
        // "Valor do ICMS ST: " sets the width: every caption with its colon takes 18 characters.
        return (QString::fromUtf8(caption).leftJustified(16) + QStringLiteral(": ")) + valor;
    };
    // 1234.5 prints as "1.234,50"; the pattern's commas and point are placeholders for the
    // Brazilian separators.
    const auto valor = [](const rtl::Currency& v) {
        return rvd::FormatFloatBr(v.ToDouble(), QStringLiteral("#,###,###,###,##0.00"));
    };
    return {linha("Destinatário", det.dest.CNPJCPF), linha("Valor da Nota", valor(det.vNF)),
            linha("Valor do ICMS", valor(det.vICMS)), linha("Valor do ICMS ST", valor(det.vST))};
}

QString PdfTitle(const nfe::TNFe& document)
{
    return QStringLiteral("Evento - Nota fiscal nº ") + TfrlDANFeRL::MaskedNumber(document.Ide.nNF);
}

} // namespace danfeevento

} // namespace dfe
