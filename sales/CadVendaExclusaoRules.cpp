#include "sales/CadVendaExclusaoRules.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <algorithm>
#include <cmath>

namespace CadVendaExclusaoRules {

namespace {

bool ExOpen(const TKind& k) { return k.BoOrcamento.trimmed() == QLatin1String("S"); }
bool ExIncoming(const TKind& k) { return k.EntradaSaida.trimmed() == QStringLiteral("ENTRADA"); }
bool ExStay(const TKind& k) { return k.Ramo == QLatin1String("HOTEL") || k.Ramo == QLatin1String("ESTACIONAMENTO"); }

} // namespace

QString VanishedText(const TKind& kind, int number)
{
    const QString n = rtl::FormatFloat(QStringLiteral("0000"), number);
    if (kind.BoOrcamento.trimmed() == QLatin1String("N"))
        return QStringLiteral("Nota Fiscal nº ") + n + QStringLiteral(" excluída por outro usuário!");
    if (kind.Ramo == QLatin1String("LOJA DE ROUPA"))
        return QStringLiteral("Condicional  nº ") + n + QStringLiteral(" excluído por outro usuário!");
    if (ExStay(kind)) return QStringLiteral("Check-In nº ") + n + QStringLiteral(" excluído por outro usuário!");
    return QStringLiteral("Orçamento nº ") + n + QStringLiteral(" excluído por outro usuário!");
}

QString ConfirmText(const TKind& kind)
{
    if (ExIncoming(kind)) return QStringLiteral("Tem certeza que deseja EXCLUIR ESTA COMPRA?");
    if (!ExOpen(kind)) return QStringLiteral("Tem certeza que deseja EXCLUIR ESTA VENDA?");
    if (kind.Ramo == QLatin1String("LOJA DE ROUPA"))
        return QStringLiteral("Tem certeza que deseja EXCLUIR ESTA VENDA CONDICIONAL?");
    if (ExStay(kind)) return QStringLiteral("Tem certeza que deseja EXCLUIR ESTE CHECK-IN?");
    return QStringLiteral("Tem certeza que deseja EXCLUIR ESTE ORÇAMENTO?");
}

QString SuccessText(const TKind& kind)
{
    if (kind.BoOrcamento.trimmed() == QLatin1String("N")) return QStringLiteral("Excluído com Sucesso!");
    if (kind.Ramo == QLatin1String("LOJA DE ROUPA"))
        return QStringLiteral("Condicional Excluída com Sucesso! (ESTOQUE EXTORNADO)");
    if (ExStay(kind)) return QStringLiteral("Check-In Excluído com Sucesso!");
    return QStringLiteral("Orçamento Excluído com Sucesso!");
}

bool ReasonAccepted(const QString& typed) { return typed.trimmed().size() >= kMinReason; }

QString PurchaseStockMode(const TStockFlags& f)
{
    QString mode;
    if (f.QuestionarBaixaEntrada && f.EstoqueFiscal) mode = QStringLiteral("SOMENTE");
    if (f.EstoqueFiscal && f.DocumentoFiscal) mode = QStringLiteral("S");
    return mode;
}

QStringList TicketLines(const TTicket& t)
{
    const QString margin(std::max(0, t.Margin + 1), QLatin1Char(' '));
    const QString rule = QStringLiteral("------------------------------");
    const QString name = rvd::TiraAcentos(t.TradeName.left(30)).trimmed();
    // Banker's rounding: 1.5 gives 2, 0.5 gives 0.
    const int lead = int(std::nearbyint((30 - name.size()) / 2.0));
    QStringList lines{rule, QString(std::max(0, lead), QLatin1Char(' ')) + name,
                      rule, QStringLiteral("-------- CANCELAMENTO --------"),
                      rule, t.Reason.mid(0, 40)};
    const QString second = t.Reason.mid(40, 40);
    if (!second.trimmed().isEmpty()) lines << second;
    lines << rule << QStringLiteral("DATA    : ") + t.Date << QStringLiteral("HORA    : ") + t.Time
          << QStringLiteral("NUMERO  : ") + t.Number
          << QStringLiteral("VALOR   : ") + rtl::FormatCurr(QStringLiteral("########0.00"), t.Total)
          << QStringLiteral("OPERADOR: ") + t.Operator;
    for (int i = 0; i < 4; ++i) lines << QStringLiteral(" ");
    lines << QStringLiteral("     ____________________     ") << QStringLiteral("          ASSINATURA          ")
          << QStringLiteral(" ") << t.WebLine << rule;
    for (QString& l : lines) l.prepend(margin);
    return lines;
}

QString RoomList(QStringList rooms)
{
    rooms.sort();
    return rooms.join(QStringLiteral(", "));
}

} // namespace CadVendaExclusaoRules
