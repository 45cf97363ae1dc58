#include "sales/CadVendaDatasRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaRules.h"

#include <cmath>

namespace CadVendaDatasRules {

namespace R = CadVendaRules;

TDocumento TDocumento::FromRows(const TDataSet* header, const TDataSet* empresa, const TDataSet* usuario)
{
    TDocumento d;
    d.User = CampoTexto(usuario, "CODIGO");
    d.Business = CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE");
    d.ServiceShop =
        d.Business == QStringLiteral("COMÉRCIO") && CampoTexto(empresa, "EMPRESA_SERVICO") == QLatin1String("S");
    d.ValidadeOrc = CampoTexto(empresa, "EMPRESA_VALIDADEORC").toInt();
    if (TField* f = header ? header->FindField(QStringLiteral("DT_VENDA")) : nullptr) d.DtVenda = f->Value();
    d.Venda = DataDe(header, "DT_VENDA");
    d.Entrada = DataDe(header, "NOTA_DT_ENTRADA");
    d.ValidadeNula = !DataDe(header, "VALIDADE_ORC");
    d.QuoteStored = header && header->State() != dsInsert && !CampoTexto(header, "NR_ORCAMENTO").isEmpty();
    return d;
}

TCampos Fechamento(const TDocumento& d)
{
    TCampos c{{"USUARIO_ENCERROU", d.User.isEmpty() ? QVariant() : QVariant(d.User.toInt())}};
    if (d.Business == QLatin1String("HOTEL") || d.Business == QLatin1String("ESTACIONAMENTO")) {
        // The entry is never after the document's date.
        if (d.Entrada && d.Venda && *d.Entrada > *d.Venda) c.emplace_back("NOTA_DT_ENTRADA", d.DtVenda);
        c.emplace_back("DT_VENDA", d.Now);
    } else if (!d.StayRental && !d.AlterandoSalvo) {
        c.emplace_back("DT_VENDA", d.Now);
    }
    bool validityNull = d.ValidadeNula;
    if (!d.PickUp) {
        c.emplace_back("VALIDADE_ORC", QVariant());
        c.emplace_back("VENDA_VALIDADE_ORC_DIAS", QVariant());
        validityNull = true;
    }
    // A service company's sale is due for pick-up in 60 days at six in the evening.
    if (d.ServiceShop && validityNull)
        c.emplace_back("VALIDADE_ORC", QDateTime(d.Now.date().addDays(60), QTime(18, 0, 0)));
    return c;
}

TAbertura Abertura(const TDocumento& d)
{
    TAbertura a;
    a.HidesRows = d.QuoteStored;
    a.HidesReceivables = d.QuoteStored && d.Business != QStringLiteral("CAÇAMBAS");
    if (!d.QuoteStored) a.Numbers.emplace_back("NR_ORCAMENTO", d.NextQuote ? QVariant(d.NextQuote()) : QVariant());
    else if (!d.QuoteWhenAltered.isEmpty()) a.Numbers.emplace_back("NR_ORCAMENTO", d.QuoteWhenAltered.toLongLong());
    a.Numbers.emplace_back("NF", QVariant());
    a.Columns = {{"USUARIO_ENCERROU", QVariant()}};
    if (d.Typed) return a;
    a.Unlocked = true;
    if (d.Business == QLatin1String("LAVANDERIA") || d.ServiceShop) return a;
    a.Columns.emplace_back("VENDA_VALIDADE_ORC_DIAS", d.ValidadeOrc);
    if (d.Venda) a.Columns.emplace_back("VALIDADE_ORC", std::floor(*d.Venda) + d.ValidadeOrc);
    return a;
}

std::optional<int> DiasDeValidade(TData venda, TData validade)
{
    const double from = venda.value_or(0), until = validade.value_or(0);
    if (from >= until) return validade ? std::optional<int>(0) : std::nullopt;
    return FuncoesU::WholeDaysBetweenText(std::floor(from), std::floor(until)).toInt();
}

std::optional<int> DiasDeEntrada(TData venda, TData entrada)
{
    if (!venda || !entrada) return std::nullopt;
    return int(std::lround(*entrada - *venda));
}

TDiasDepois DiasDepois(TData venda, int dias)
{
    TDiasDepois r;
    r.Dias = std::max(dias, 0);
    if (venda) r.Data = std::floor(*venda) + r.Dias;
    return r;
}

TCampos DiasAoSair(bool sale, TData venda, TData validade, TData entrada, bool semData)
{
    if (sale) {
        if (const auto days = DiasDeValidade(venda, validade)) return {{"VENDA_VALIDADE_ORC_DIAS", *days}};
    } else if (!semData) {
        if (const auto days = DiasDeEntrada(venda, entrada)) return {{"NOTA_DIAS_ENTRADA", *days}};
    }
    return {};
}

TCampos DataAoSair(bool sale, TData venda, int dias)
{
    const TDiasDepois after = DiasDepois(venda, dias);
    TCampos c;
    if (dias < 0) c.emplace_back(sale ? "VENDA_VALIDADE_ORC_DIAS" : "NOTA_DIAS_ENTRADA", after.Dias);
    if (after.Data) c.emplace_back(sale ? "VALIDADE_ORC" : "NOTA_DT_ENTRADA", *after.Data);
    return c;
}

TCampos DiasAoSair(const TDataSet* header, bool semData)
{
    return DiasAoSair(CampoTexto(header, "ENTRADA_SAIDA") != R::Valor::Entrada, DataDe(header, "DT_VENDA"),
                      DataDe(header, "VALIDADE_ORC"), DataDe(header, "NOTA_DT_ENTRADA"), semData);
}

TCampos DataAoSair(const TDataSet* header)
{
    const bool sale = CampoTexto(header, "ENTRADA_SAIDA") != R::Valor::Entrada;
    return DataAoSair(sale, DataDe(header, "DT_VENDA"),
                      int(CampoNumero(header, sale ? "VENDA_VALIDADE_ORC_DIAS" : "NOTA_DIAS_ENTRADA")));
}

bool DataPedeSenha(bool inserting, bool userMayNot, TData venda, const QDate& today)
{
    return inserting && userMayNot && venda && rtl::DateTimeToQDateTime(*venda).date() != today;
}

} // namespace CadVendaDatasRules
