// The rental details of the current row ("Informações"): the row handed to the dialog, and what
// the browser does with what it hands back.

#include "consoles/browser/pesqVendaU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "services/stays/cadInformacoesRules.h"

namespace {

QString InfoLinhaTexto(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->AsString() : QString();
}

QVariant InfoLinhaValor(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->Value() : QVariant();
}

} // namespace

void TpesqVendaF::AbreInformacoes()
{
    if (!principalF || !qryLocaliza->Active() || qryLocaliza->IsEmpty() ||
        !PrincipalScreens::Available(QStringLiteral("TcadInformacoesF")))
        return;
    namespace IR = cadInformacoesRules;
    const TDataSet& q = *qryLocaliza;
    IR::TPedidoInformacoes& p = IR::PedidoInformacoes();
    p = {};
    IR::TLinhaNavegador& l = p.Linha;
    l.Referencia = InfoLinhaTexto(q, "REFERENCIA").toInt();
    l.Item = InfoLinhaTexto(q, "COD_VENDAITEM").toInt();
    l.Cliente = InfoLinhaTexto(q, "COD_CLIENTE").toInt();
    l.NomeRazao = InfoLinhaTexto(q, "NOME_RAZAO");
    l.Fantasia = InfoLinhaTexto(q, "FANTASIA");
    l.Servico = InfoLinhaTexto(q, "SERVICO");
    l.ProdTamanho = InfoLinhaTexto(q, "PROD_TAMANHO");
    l.Qtde = InfoLinhaValor(q, "QTDE");
    l.Fim = InfoLinhaTexto(q, "FIM");
    l.BoOrcamento = InfoLinhaTexto(q, "BO_ORCAMENTO");
    l.DiasLocacao = InfoLinhaTexto(q, "VENDAITEM_DIASLOCACAO");
    l.DiariasCobradas = InfoLinhaValor(q, "DIARIASCOBRADAS");
    l.VlVendido = rtl::Currency(InfoLinhaValor(q, "VL_VENDIDO").toDouble());
    l.LocalEntrega = InfoLinhaTexto(q, "VENDAITEM_LOCALENTREGA");
    l.BairroEntrega = InfoLinhaTexto(q, "VENDAITEM_BAIRROENTREGA");
    l.BairroCodigo = InfoLinhaTexto(q, "BAIRRO_CODIGO");
    l.Cep = InfoLinhaTexto(q, "VENDAITEM_CEP");
    l.FalarCom = InfoLinhaTexto(q, "VENDAITEM_FALARCOM");
    l.Telefone = InfoLinhaTexto(q, "VENDAITEM_TELEFONE");
    l.Telefone2 = InfoLinhaTexto(q, "VENDAITEM_TELEFONE2");
    l.Observacao = InfoLinhaTexto(q, "VENDAITEM_OBSERVACAO");
    l.Combinada = InfoLinhaTexto(q, "COMBINADA");
    l.Login = InfoLinhaTexto(q, "LOGIN");
    if (TField* f = q.FindField(QStringLiteral("DT_LCTO")); f && !f->IsNull())
        l.DtLcto = rtl::DateTimeToQDateTime(f->AsDateTime());
    PrincipalScreens::Open(QStringLiteral("TcadInformacoesF"), *principalF);
    // Written: the row's daily charges (forced when the terms changed), its receivables and the
    // row itself brought up to date.
    if (!IR::PedidoInformacoes().Receber) return;
    if (IR::PedidoInformacoes().Recalcular) ForcarDiarias = true;
    AtualizaUm();
}
