// A sale's CT-e and MDF-e gathered from its rows and its pages.

#include "sales/CadVendaTransporteEmissao.h"

#include "platform/data/DB.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaTransporteRegistro.h"

#include <QRandomGenerator>

namespace CadVendaTransporte {

namespace {

// What every document carries of its issue, and its new random code (0..99999998).
template <class D> int EmiDados(D& d, const TEmissao& e)
{
    // Works for both data types because they name these fields alike. The random code is returned
    // instead of stored, since its field differs: cCT in one, cMDF in the other. The upper bound
    // is exclusive, so the code never exceeds 99999998, eight digits.
    d.numero = e.Numero;
    d.serie = e.Serie;
    d.dhEmi = e.DhEmi;
    d.versaoSistema = e.Versao;
    d.producao = e.Producao;
    return int(QRandomGenerator::global()->bounded(99999999));
}

// The current record as column (upper case) -> text; empty without one.
TLinha LinhaAtual(const TDataSet* s)
{
    TLinha row;
    // A missing, closed or empty data set gives an empty row, so callers can pass an optional
    // company or customer straight through. Column names are upper-cased because lookups in the
    // hash are case-sensitive; if two columns share a name, the later one wins.
    if (!s || !s->Active() || s->IsEmpty()) return row;
    for (int i = 0; i < s->FieldCount(); ++i) row.insert(s->Fields(i)->FieldName().toUpper(), s->Fields(i)->AsString());
    return row;
}

} // namespace

TFalta FaltaCte(const TDataSet& cte, const TCtePagina& pagina, const QString& rntrc)
{
    const TDataSet* t = &cte;
    // Only values are handed on, so the order in which missing items are reported is decided by
    // the rules' own FaltaCte. The lambda lets them read further columns of the same row by name.
    return FaltaCte({CampoTexto(t, "CTE_MODELO"), pagina.Remetente, pagina.MotoristaNome, pagina.MotoristaCpf, rntrc,
                     CampoTexto(t, "CTE_PROD_PREDOMINANTE"), CampoNumero(t, "CTE_VPREST"),
                     ComChave(true, [t](const char* c) { return CampoTexto(t, c); })});
}

TFalta FaltaMdfe(TDatabase& db, const TDataSet& mdfe, const TMdfePagina& pagina, const QString& rntrc)
{
    const TDataSet* t = &mdfe;
    // Position 0 of Veiculos is the traction unit, the one vehicle whose registration is read
    // here; the trailers in 1 to 3 play no part in this reading.
    return FaltaMdfe({CampoTexto(t, "MDFE_MODELO"), CampoTexto(t, "MDFE_CNPJ_CPF_CONTRATANTE"), pagina.CarregamentoNome,
                      pagina.MotoristaNome, pagina.MotoristaCpf, rntrc, CampoTexto(t, "MDFE_TOT_QCARGA"),
                      CampoTexto(t, "MDFE_TOT_CUNID"), pagina.Placa, CampoNumero(t, "MDFE_TOT_VCARGA"),
                      CadVendaLeituras::DadosVeiculo(db, pagina.Veiculos[0]),
                      ComChave(false, [t](const char* c) { return CampoTexto(t, c); })});
}

TCteDados CteDados(TDatabase& db, const TDataSet& cte, const TDataSet* empresa, const TDataSet* cliente,
                   const TDataSet& venda, const TCtePagina& pagina, const TEmissao& e)
{
    TCteDados d;
    d.cte = LinhaAtual(&cte);
    d.empresa = LinhaAtual(empresa);
    // An empty or non-numeric sender code becomes 0 through toInt; a code that matches no customer
    // gives an empty row, not an error.
    d.remetente = Remetente(db, CampoTexto(&cte, "COD_REMETENTE").toInt());
    d.cliente = LinhaAtual(cliente);
    d.natureza = pagina.Natureza;
    d.origemNome = pagina.OrigemNome;
    d.origemUf = pagina.OrigemUf;
    d.destinoNome = pagina.DestinoNome;
    d.destinoUf = pagina.DestinoUf;
    d.motoristaNome = pagina.MotoristaNome;
    d.motoristaCpf = pagina.MotoristaCpf;
    d.observacao = CampoTexto(&venda, "OBSERVACAO");
    d.obsNaNota = CampoTexto(&venda, "NOTA_OBS_NFE") == QLatin1String("S");
    // One call does two things: it fills the issue fields of d and returns the code stored here.
    d.cCT = EmiDados(d, e);
    return d;
}

TMdfeDados MdfeDados(TDatabase& db, const TDataSet& mdfe, const TDataSet* empresa, const TMdfePagina& pagina,
                     const TEmissao& e, const TMdfeExtras& extras)
{
    TMdfeDados d;
    d.mdfe = LinhaAtual(&mdfe);
    d.empresa = LinhaAtual(empresa);
    // Fills d.tracao and d.reboques directly from the four vehicle codes.
    Veiculos(db, pagina.Veiculos, d);
    // The code starts at -1 when no place is chosen; that, like 0, becomes an empty text, so "-1"
    // never reaches the document.
    d.carregamentoCodigo = pagina.Carregamento > 0 ? QString::number(pagina.Carregamento) : QString();
    d.carregamentoNome = pagina.CarregamentoNome;
    d.carregamentoUf = pagina.CarregamentoUf;
    // Copies all ten rows, blank ones too, so positions match the page and a row with codigo -1
    // still has to be recognised by the reader.
    for (int i = 0; i < 10; ++i) d.descarga[i] = pagina.Descarga[i];
    d.motoristaNome = pagina.MotoristaNome;
    d.motoristaCpf = pagina.MotoristaCpf;
    d.carregamentoPosterior = extras.CarregamentoPosterior;
    d.cMDF = EmiDados(d, e);
    d.infCpl = extras.InfCpl;
    d.respTec = extras.RespTec;
    return d;
}

SalesScreens::TEmissorRequest PedidoDoEmissor(TDatabase& db, TDocTransporte kind, const TEmissao& e,
                                              const QVariant& numeroDaVenda, const TDataSet& cte)
{
    SalesScreens::TEmissorRequest request;
    request.Mdfe = kind == TDocTransporte::Mdfe;
    // e.Numero is not used, since the number is what is being worked out. Company comes before
    // series in this call; both are int, so swapping them would still compile.
    request.Numero = QString::number(NumeroProposto(db, kind, e.Venda, numeroDaVenda, e.Empresa, e.Serie));
    request.DataEmissao = e.DhEmi;
    // An MDF-e request is complete here; the CFOP and the nature are read from the CT-e row, which
    // this kind leaves untouched.
    if (request.Mdfe) return request;
    request.Cfop = CampoTexto(&cte, "COD_CFOP");
    request.Natureza = NaturezaCte(db, request.Cfop, CampoTexto(&cte, "CTE_TPCTE"));
    return request;
}

TCampos ColunasDoContratante(const QString& cnpj, const QString& ciot)
{
    // An empty CIOT is written as NULL, not as an empty text, which also clears a number left by
    // an earlier choice.
    TCampos columns{{"MDFE_CNPJ_CPF_CONTRATANTE", cnpj},
                    {"MDFE_CIOT_NR", ciot.isEmpty() ? QVariant() : QVariant(ciot)}};
    if (!ciot.trimmed().isEmpty()) columns.emplace_back("MDFE_CIOT_CNPJ_CPF", cnpj);
    return columns;
}

} // namespace CadVendaTransporte
