/*
 * Carries the header, company and user rows as plain values into SaleDocumentHeader and hands back
 * the columns it answers with; nothing here writes a dataset. FromRows takes what the rows hold
 * and the caller adds the rest, such as Now and NextQuote, before Estado builds the quote state.
 * The two AoSair functions need no TDocumento and read the header directly.
 */
#include "sales/CadVendaDatasRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaRules.h"

#include <cmath>

namespace CadVendaDatasRules {

namespace R = CadVendaRules;

namespace {

QDateTime Momento(double day) { return rtl::DateTimeToQDateTime(day); }

} // namespace

TDocumento TDocumento::FromRows(const TDataSet* header, const TDataSet* empresa, const TDataSet* usuario)
{
    TDocumento d;
    d.User = CampoTexto(usuario, "CODIGO");
    d.Business = CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE");
    // Needs Business from the line above. The stay mode is not filled yet, so the facts are asked
    // for without it.
    d.ServiceShop = FatosDoRamo(d.Business).PlainShop && CampoTexto(empresa, "EMPRESA_SERVICO") == QLatin1String("S");
    d.ValidadeOrc = CampoTexto(empresa, "EMPRESA_VALIDADEORC").toInt();
    // The raw value is kept beside its day number because Estado looks at its type.
    if (TField* f = header ? header->FindField(QStringLiteral("DT_VENDA")) : nullptr) d.DtVenda = f->Value();
    d.Venda = DataDe(header, "DT_VENDA");
    d.Entrada = DataDe(header, "NOTA_DT_ENTRADA");
    d.ValidadeNula = !DataDe(header, "VALIDADE_ORC");
    d.QuoteStored = header && !CadVendaCabecalhoEscrita::Novo(*header) && !CampoTexto(header, "NR_ORCAMENTO").isEmpty();
    return d;
}

SaleDocumentHeader::TQuoteState Estado(const TDocumento& d)
{
    SaleDocumentHeader::TQuoteState q;
    q.Facts = FatosDoRamo(d.Business, d.ModoEstadia).Quote;
    q.ServiceShop = d.ServiceShop;
    if (!d.User.isEmpty()) q.User = d.User.toInt();
    q.Now = d.Now;
    // A stored QDateTime passes unchanged; another type is rebuilt from the day number, where
    // 45000.5 is noon of day 45000.
    if (d.Venda) q.DtVenda = d.DtVenda.typeId() == QMetaType::QDateTime ? d.DtVenda.toDateTime() : Momento(*d.Venda);
    if (d.Entrada) q.Entrada = Momento(*d.Entrada);
    q.ValidityNull = d.ValidadeNula;
    q.AlteringSaved = d.AlterandoSalvo;
    q.PickUp = d.PickUp;
    q.Typed = d.Typed;
    q.ValidityDays = d.ValidadeOrc;
    q.QuoteStored = d.QuoteStored;
    if (!d.QuoteWhenAltered.isEmpty()) q.QuoteWhenAltered = d.QuoteWhenAltered.toLongLong();
    q.NextQuote = d.NextQuote;
    return q;
}

SaleDocumentHeader::THeaderChange DiasAoSair(const TDataSet* header, bool semData)
{
    return SaleDocumentHeader::DateLeft(CampoTexto(header, "ENTRADA_SAIDA") != R::Valor::Entrada,
                                        DataDe(header, "DT_VENDA"), DataDe(header, "VALIDADE_ORC"),
                                        DataDe(header, "NOTA_DT_ENTRADA"), semData);
}

SaleDocumentHeader::THeaderChange DataAoSair(const TDataSet* header)
{
    const bool sale = CampoTexto(header, "ENTRADA_SAIDA") != R::Valor::Entrada;
    // DT_VENDA is passed for both kinds of document; only the days column differs, and int() drops
    // any fraction.
    return SaleDocumentHeader::DaysLeft(
        sale, DataDe(header, "DT_VENDA"),
        int(CampoNumero(header, sale ? "VENDA_VALIDADE_ORC_DIAS" : "NOTA_DIAS_ENTRADA")));
}

bool DataPedeSenha(bool inserting, bool userMayNot, TData venda, const QDate& today)
{
    // Only the calendar day counts, so any hour of today passes, and a null date never asks.
    return inserting && userMayNot && venda && rtl::DateTimeToQDateTime(*venda).date() != today;
}

} // namespace CadVendaDatasRules
