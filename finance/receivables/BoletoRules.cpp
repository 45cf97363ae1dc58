/*
 * Supplies the texts and small calculations behind issuing a boleto: bank layout, due date, value,
 * interest, number, printed message, PDF name and e-mail recipients. The functions keep no state
 * and touch no database; what they need, today's date included, comes in as arguments.
 * StoredMessage and TitleMessage belong together, since one joins the observation to the text with
 * a carriage return and the other splits on it.
 */
#include "finance/receivables/BoletoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <utility>

using rtl::Currency;
using rtl::TDateTime;

namespace BoletoRules {

QString InvalidDocumentMessage() { return QStringLiteral("CNPJ/CPF Inválido!"); }
QString UnknownBankMessage() { return QStringLiteral("Banco do boleto não configurado na conta bancária!"); }
QString NumberUsedMessage() { return QStringLiteral("Nosso número já utilizado nesta conta!"); }
QString StaleMessage() { return QStringLiteral("Esta conta foi alterada por outro usuário! Atualize a consulta."); }
QString UndoQuestion() { return QStringLiteral("Tem certeza que deseja desfazer boletos?"); }
QString SentToBankQuestion(int remessa)
{
    return QStringLiteral("Boleto já enviado ao banco na remessa %1! Será enviado pedido de baixa na próxima remessa. "
                          "Deseja continuar?")
        .arg(remessa);
}

// The match is exact, accents and capitals included. A text not in the table gives nullopt, which
// the caller has to handle.
std::optional<rvd::TRvdTipoCobranca> LayoutOfBank(const QString& boletoBanco)
{
    // The texts as the stored accounts carry them, "CAIXA ECONÔNICA" included.
    static const std::pair<const char*, rvd::TRvdTipoCobranca> kBancos[] = {
        {"BANCO DO BRASIL", rvd::cobBancoDoBrasil},
        {"BANCO SANTANDER", rvd::cobSantander},
        {"CAIXA ECONÔNICA", rvd::cobCaixaEconomica},
        {"CAIXA SICOB", rvd::cobCaixaSicob},
        {"BANCO BRADESCO", rvd::cobBradesco},
        {"ITAÚ", rvd::cobItau},
        {"BANCO MERCANTIL", rvd::cobBancoMercantil},
        {"BANCO SICREDI", rvd::cobSicred},
        {"BANCO COOPERATIVO DO BRASIL", rvd::cobBancoob},
        {"BANCO BANRISUL", rvd::cobBanrisul},
        {"BANCO BANESTES", rvd::cobBanestes},
        {"HSBC", rvd::cobHSBC},
        {"BANCO DO NORDESTE", rvd::cobBancoDoNordeste},
        {"BRB BANCO DE BRASÍLIA", rvd::cobBRB},
        {"BANCO BICBANCO", rvd::cobBanese},
    };
    for (const auto& [texto, tipo] : kBancos)
        if (boletoBanco == QString::fromUtf8(texto)) return tipo;
    return std::nullopt;
}

bool IsSicredi(const QString& boletoBanco) { return boletoBanco == QLatin1String("BANCO SICREDI"); }

bool PayerDocumentValid(const QString& cpfCnpj)
{
    const QString d = FuncoesU::OnlyDigits(cpfCnpj);
    // All zeros passes the check digits but is nobody's document.
    return !d.isEmpty() && d.count(QLatin1Char('0')) != d.size() && FuncoesU::IsValidCpfCnpj(d);
}

// Eleven digits make a natural person; any other length, an empty document included, counts as a
// company.
rvd::TRvdPessoa PessoaOf(const QString& cpfCnpj)
{
    return FuncoesU::OnlyDigits(cpfCnpj).size() == 11 ? rvd::pFisica : rvd::pJuridica;
}

// The time of day is dropped, and no configured number of days means due today.
TDateTime DefaultDueDate(TDateTime hoje, std::optional<int> diasVenc)
{
    return rtl::IncDay(rtl::DateOf(hoje), diasVenc.value_or(0));
}

// An instalment due today already counts as past due and gets the default date. The dialog's date
// is returned unchanged.
TDateTime DueDate(bool vencimentoDaParcela, TDateTime hoje, TDateTime dtVencimento, std::optional<int> diasVenc,
                  TDateTime dataDialogo)
{
    if (!vencimentoDaParcela) return dataDialogo;
    if (rtl::DateOf(hoje) >= rtl::DateOf(dtVencimento)) return DefaultDueDate(hoje, diasVenc);
    return rtl::DateOf(dtVencimento);
}

// Without interest the debt is used and the other amounts are ignored. With it, a positive amount
// already set for the boleto comes first, then the debt or the dialog's value.
Currency DocumentValue(bool cobrarJuros, bool vencimentoDaParcela, Currency vlRecBoleto, Currency vlDivida,
                       Currency valorDialogo)
{
    if (!cobrarJuros) return vlDivida;
    if (vlRecBoleto > Currency()) return vlRecBoleto;
    return vencimentoDaParcela ? vlDivida : valorDialogo;
}

// Counts a month as 30 days: 2% on 300 is 6 a month, so 0.20 a day. A rate of zero or less charges
// nothing.
Currency InterestPerDay(double pcMes, Currency valor)
{
    if (pcMes <= 0) return Currency();
    return Currency(pcMes / 100.0 * valor.ToDouble() / 30.0);
}

Currency TenPercent(Currency valor) { return rtl::RoundCents(Currency(valor.ToDouble() * 0.1)); }

// For Sicredi the number is the two-digit year, a "2" and a five-digit sequence: base 24200041 in
// year 24 gives "24200042". Only the last five digits of the base count, so after 99999 the
// sequence returns to 00000.
QString NewNossoNumero(qint64 base, bool sicredi, TDateTime dataDocumento)
{
    const qint64 n = base + 1;
    if (!sicredi) return QString::number(n);
    const QString ano = rtl::FormatDateTime(QStringLiteral("yy"), dataDocumento);
    return ano + QLatin1Char('2') + QString::number(n % 100000).rightJustified(5, QLatin1Char('0'));
}

QString StoredMessage(const TMensagem& m)
{
    const bool locacao = m.Ramo == QString::fromUtf8("CAÇAMBAS") || m.Ramo == QString::fromUtf8("LOCAÇÕES");
    const QString mask = QStringLiteral("########0.00");
    QString texto;
    if (!locacao) {
        // Interest enters the printed value only when it is being charged.
        const Currency valor = m.CobrarJuros ? m.VlParcela + m.VlJuros : m.VlParcela;
        texto = QStringLiteral("Nota Fiscal:") + m.Nf + QLatin1Char('-') + rtl::FormatFloat(mask, valor.ToDouble()) +
                QStringLiteral("/ ");
    } else if (m.Descricao == QLatin1String("MENSALISTA")) {
        const QString mensal = rtl::FormatFloat(QStringLiteral("###,###,##0.00"), m.VlMensal.ToDouble());
        for (const QString& linha : m.LinhasMensalista)
            texto += QString::fromUtf8(" (Nº ") + linha + QStringLiteral(" - R$") + mensal + QLatin1Char(')');
        // Adds the exchanges that have no line yet: with 2 lines and MaxTroca 4, numbers 3 and 4
        // follow. When the lines already reach MaxTroca, nothing is added.
        for (int n = int(m.LinhasMensalista.size()) + 1; n <= m.MaxTroca; ++n)
            texto += QString::fromUtf8(" (Nº ") + m.Contrato + QLatin1Char('/') + QString::number(n) +
                     QStringLiteral(" - ") + m.TamanhoCombinado + QStringLiteral(" - R$") + mensal + QLatin1Char(')');
    } else if (m.TemNotaFiscal) {
        texto = QStringLiteral("OS:") + m.Os + QLatin1Char('-') + m.Tamanho + QLatin1Char('-') +
                rtl::FormatFloat(mask, m.VlParcela.ToDouble()) + QStringLiteral("/ ");
    } else {
        texto = m.Descricao;
    }
    // The observation goes first, and its carriage return becomes a line break in TitleMessage.
    if (!m.Obs.trimmed().isEmpty()) texto = m.Obs + QLatin1Char('\r') + texto;
    return texto;
}

// The container business gets a single entry with any carriage return left inside it. For the
// others an empty text still yields one empty line.
QStringList TitleMessage(const QString& ramo, const QString& stored)
{
    if (ramo == QString::fromUtf8("CAÇAMBAS"))
        return {QString::fromUtf8("Ref caçambas: ") + stored + QString::fromUtf8(" OBS: Locação+Diárias")};
    return stored.split(QLatin1Char('\r'));
}

// "BANCO SICREDI" becomes "BOL.SICREDI".
QString ChargeText(const QString& boletoBanco)
{
    return QStringLiteral("BOL.") + FuncoesU::ReplaceFirst(boletoBanco, QStringLiteral("BANCO "), QString());
}

// Keeps the last nine digits: "109/00001234-5" gives 12345. A field without digits gives 0.
qint64 PrintedNumber(const QString& nossoNumeroField)
{
    return FuncoesU::OnlyDigits(nossoNumeroField).right(9).toLongLong();
}

// Accepts a folder with or without a final separator of either kind. The time in the name keeps
// files made in different seconds of a day apart.
QString PdfName(const QString& pasta, const QString& nomeRazao, qint64 recNrBoleto, TDateTime agora)
{
    QString folder = pasta;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
    return folder + FuncoesU::NormalizeChars(nomeRazao).trimmed() + QStringLiteral(" - ") +
           QString::number(recNrBoleto) + QLatin1Char('-') + rtl::FormatDateTime(QStringLiteral("hhnnss"), agora) +
           QStringLiteral(".pdf");
}

QStringList Recipients(const QString& enderecos)
{
    QString t = enderecos;
    t.replace(QLatin1Char(','), QLatin1Char(';'));
    t.remove(QLatin1Char(' '));
    t += QLatin1Char(';');
    QStringList out;
    for (const QString& parte : t.split(QLatin1Char(';'))) {
        // A part under ten characters ends the list instead of being skipped, so nothing after an
        // empty entry is read.
        if (parte.size() < 10) break;
        out << parte;
    }
    return out;
}

QString SentMessage(const QStringList& recipients)
{
    return QStringLiteral("E-mail enviado com sucesso! \r") + recipients.join(QLatin1Char('\r'));
}

QString FailedMessage(const QStringList& recipients, bool ultimo)
{
    const QString linha(33, QLatin1Char('!'));
    return linha + QLatin1Char('\r') +
           (ultimo ? QStringLiteral("Falha ao enviar! ") : QStringLiteral("Falha ao enviar ! ")) + QLatin1Char('\r') +
           recipients.join(QLatin1Char('\r')) + QLatin1Char('\r') + linha;
}

} // namespace BoletoRules
