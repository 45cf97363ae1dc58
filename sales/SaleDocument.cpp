/*
 * Loads a stored sale or quote into a TSaleDocument and works out figures from what was loaded.
 * Each table has a fixed column list that both writes its select and gives the positions from
 * which a row is read, so lists and reads must agree by name. Load takes the header first and
 * stops there when it is missing, then reads the lines, payments and instalments, and last lets
 * the registered parts add theirs. The document's methods work on those lists: Totals recomputes
 * from the lines, StoredTotals repeats what the header row held, and neither changes the document.
 */
#include "sales/SaleDocument.h"

#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "sales/SaleDocumentParts.h"

#include <QHash>
#include <QStringList>

namespace SaleDocument {

namespace {

// One select's columns and a row of it read by column name.
class TColumns {
public:
    // Remembers each name's position in the list, which is also its position in a fetched row,
    // because Select writes the names in the same order.
    explicit TColumns(const QStringList& names) : names_(names)
    {
        for (int i = 0; i < names.size(); ++i) index_.insert(names[i], i);
    }
    // The rest starts at "from" and carries the where and order by. Names A and B with "from T"
    // give "select A, B from T", and B is then read at position 1.
    QString Select(const QString& rest) const
    {
        return QStringLiteral("select ") + names_.join(QStringLiteral(", ")) + QLatin1Char(' ') + rest;
    }
    // Gives -1 for a name that is not in the list. The match is exact, case included, so a
    // misspelt name raises no error here and TRow reads it as a null value.
    int operator[](const char* name) const { return index_.value(QLatin1String(name), -1); }

private:
    // Kept in order for Select; reordering it without rebuilding index_ would make reads land on
    // the wrong columns.
    QStringList names_;
    QHash<QString, int> index_;
};

// A view of one row that owns nothing: the columns and the row must outlive it. Load builds one as
// a temporary for a single conversion, and the ...Of functions copy the values out, so none is
// kept.
struct TRow {
    const TColumns& c;
    const QVariantList& r;
    // QList::value gives an invalid QVariant for a position outside the row, -1 included. The
    // typed readers below then turn that, like a null column, into empty text or zero; call V
    // itself where null must stay apart from zero.
    QVariant V(const char* name) const { return r.value(c[name]); }
    QString S(const char* name) const { return V(name).toString(); }
    int I(const char* name) const { return V(name).toInt(); }
    double D(const char* name) const { return V(name).toDouble(); }
    // The amount passes through a double on its way to Currency, and a null column becomes a zero
    // amount.
    rtl::Currency M(const char* name) const { return rtl::Currency(D(name)); }
    QDateTime T(const char* name) const
    {
        // The engine's timestamps come as days since 1899-12-30.
        const QVariant v = V(name);
        // Has to come before the conversion: a null read as a double is 0, which would show as the
        // date 1899-12-30 instead of as no date.
        if (v.isNull() || !v.isValid()) return QDateTime();
        // A value that already is a QDateTime is taken as it is; anything else is read as a day
        // count whose fraction is the time, so 2.5 is noon on 1900-01-01.
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : rtl::DateTimeToQDateTime(v.toDouble());
    }
};

// The columns of VENDA that HeaderOf reads. A new header field needs its name here as well as in
// HeaderOf: read there but not listed here, it would stay empty or zero without an error, and a
// name the table lacks makes the whole select fail.
const TColumns& HeaderColumns()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid and the select has the same text for each sale.
    static const TColumns c(QStringList{"NOTA_FISCAL",
                                        "NF",
                                        "COD_CLIENTE",
                                        "COD_TRANSPORTADORA",
                                        "COD_EMPRESA",
                                        "COD_DEPARTAMENTO",
                                        "USUARIO_CODIGO",
                                        "NR_ORCAMENTO",
                                        "NR_PARCELAS",
                                        "MODELO",
                                        "ENTRADA_SAIDA",
                                        "STATUS",
                                        "STATUS_NOTA",
                                        "BO_ORCAMENTO",
                                        "EXCLUIDO",
                                        "FORMA_PAGAMENTO",
                                        "COD_CFOP",
                                        "NOTA_IDENTIFICACAO",
                                        "NOTA_CPFCNPJ",
                                        "CHAVE",
                                        "NOTA_CHAVE_NFE",
                                        "NOTA_SERIE",
                                        "VENDA_ESTORNO",
                                        "NOTA_GERAR_SPED",
                                        "FRETE",
                                        "NOTA_OBS_NFE",
                                        "OBSERVACAO",
                                        "VENDA_INF_FISCO",
                                        "VENDA_CHAVE_REFERENCIADA",
                                        "VOLUME_ESPECIE",
                                        "VOLUME_MARCA",
                                        "VOLUME_NUMERACAO",
                                        "VOLUME_QTDE",
                                        "VOLUME_PESOLIQUIDO",
                                        "VOLUME_PESOBRUTO",
                                        "DT_VENDA",
                                        "DT_1VENCIMENTO",
                                        "TOT_ITENS",
                                        "TOTAL_BRUTO",
                                        "DESCONTO_PRODUTOS",
                                        "TOTAL_LIQUIDO",
                                        "NOTA_TOT_RESTANTE",
                                        "NOTA_TOTALCANCELADO",
                                        "NOTA_TOT_REC_PARCIAL",
                                        "NOTA_BC_ICMS",
                                        "NOTA_VL_ICMS",
                                        "NOTA_BC_ICMS_SUBST",
                                        "NOTA_VL_ICMS_SUBST",
                                        "NOTA_VL_FRETE",
                                        "NOTA_VL_SEGURO",
                                        "NOTA_VL_OUTRAS_DESP",
                                        "NOTA_VL_IPI",
                                        "COD_FORNECEDOR",
                                        "NF_ENTRADA",
                                        "KM",
                                        "VENDA_ENTREGAR",
                                        "VENDA_ENTREGAR_PARA",
                                        "VENDA_ENTREGAR_TELEFONE",
                                        "VENDA_ENTREGAR_LOCAL",
                                        "VENDA_ENTREGAR_OBS",
                                        "VEICULO",
                                        "PLACA",
                                        "CHASSIS",
                                        "ANO",
                                        "COR",
                                        "OUTRAS",
                                        "DEFEITO",
                                        "ACESSORIOS",
                                        "VALIDADE_ORC",
                                        "NOTA_DT_ENTRADA",
                                        "VENDA_VALOR_FINAN",
                                        "NOTA_SIT_DOCUMENTO",
                                        "VEIC_PLACA",
                                        "VEIC_UF",
                                        "VEIC_ANTT",
                                        "NF_EMISSOR",
                                        "MODELO2",
                                        "NOTA_MESA",
                                        "NOTA_VLAPRAZO",
                                        "NOTA_TROCO_CREDITO",
                                        "TOTAL_JUROS",
                                        "CELULAR_COMPLEMENTARES",
                                        "CELULAR_DEFEITO",
                                        "CELULAR_MODELO",
                                        "CELULAR_COR",
                                        "CELULAR_FABRICANTE",
                                        "CELULAR_IMEI",
                                        "CELULAR_ACESSORIOS",
                                        "COM_ESSENCIA",
                                        "SENHA_PAINEL",
                                        "BAIRRO_CODIGO",
                                        "BAIRRO_NOME"});
    return c;
}

// The columns of VENDAITEM for LineOf. COD_VENDAITEM must stay among them, as TSaleDocument::Line
// finds a line by it.
const TColumns& LineColumns()
{
    static const TColumns c(QStringList{"COD_VENDAITEM",
                                        "COD_PRODUTO",
                                        "CODIGO",
                                        "SERVICO",
                                        "UNIDADE",
                                        "PROD_TIPOITEM",
                                        "TIPOVENDAITEM",
                                        "RESTRITO",
                                        "INFADICIONAL",
                                        "COD_CFOP",
                                        "CST",
                                        "VENDAITEM_IMPRIMIU",
                                        "VENDAITEM_MOTIVOCANC",
                                        "QTDE",
                                        "PC_ICMS",
                                        "PC_IPI",
                                        "QTDE_BAIXAR",
                                        "QTDECANCELADA",
                                        "DEPESTOQUE_CODIGO",
                                        "VENDAITEM_QT_TRANSMITIDA",
                                        "VL_UNIT",
                                        "VL_CUSTO",
                                        "VL_BRUTO",
                                        "DESCONTO",
                                        "VL_VENDIDO",
                                        "VL_FRETE",
                                        "VL_SEGURO",
                                        "VL_OUTRAS_DESP",
                                        "BC_ICMS",
                                        "VL_ICMS",
                                        "BC_ICMS_ST",
                                        "VL_ICMS_SUBST",
                                        "VL_IPI",
                                        "INICIO",
                                        "VENDAITEM_OS",
                                        "VENDAITEM_LETRA",
                                        "NR_VAGA",
                                        "FIM",
                                        "VENDAITEM_TAMANHO",
                                        "ORIGEM_CST",
                                        "QT_FISCAL",
                                        "VENDAITEM_BRUTO_TRANSMITIDO",
                                        "VENDAITEM_DESC_TRANSMITIDO",
                                        "COD_FUNCIONARIO",
                                        "PIZZA_TAMANHO",
                                        "PIZZA_BORDA",
                                        "PIZZA_SABORBORDA",
                                        "PIZZA_SABOR1",
                                        "PIZZA_SABOR2",
                                        "PIZZA_SABOR3",
                                        "PIZZA_SABOR4",
                                        "PIZZA_SABOR5",
                                        "PIZZA_PROMOCIONAL",
                                        "PIZZA_OBS",
                                        "ALTURA",
                                        "LARGURA",
                                        "MATERIAL_CODIGO",
                                        "COR_CODIGO"});
    return c;
}

// The columns of CAD_FORMAPGTONFE for PaymentOf, one row for each payment form of the document.
const TColumns& PaymentColumns()
{
    static const TColumns c(QStringList{"FORMAPGTONFE_CODIGO", "FORMAPGTONFE_FORMA", "FORMAPGTONFE_CNPJCARTAO",
                                        "FORMAPGTONFE_BANDEIRA", "FORMAPGTONFE_DOCUMENTOCARTO", "FORMAPGTONFE_VALOR",
                                        "FORMAPGTONFE_VENCIMENTO"});
    return c;
}

// The columns of RECEBER for InstalmentOf. Load uses this list for two selects, the listed
// instalments and the hidden ones, so a column added here reaches both Instalments and QuotePlan.
const TColumns& InstalmentColumns()
{
    static const TColumns c(QStringList{"REC_CODIGO",
                                        "PARCELA",
                                        "COD_CLIENTE",
                                        "STATUS",
                                        "BO_RECEBIDA",
                                        "REC_AUTORIZACAO_CARTAO",
                                        "DESCRICAO",
                                        "DT_VENCIMENTO",
                                        "DT_PGTO",
                                        "VALOR",
                                        "VL_PARCELA",
                                        "VL_RECEBER",
                                        "VL_JUROS",
                                        "VL_DESCONTO",
                                        "VL_REC_DINHEIRO",
                                        "VL_TROCO_DINHEIRO",
                                        "VL_REC_CHEQUE",
                                        "VL_REC_BANCO",
                                        "VL_CARTAO_CREDITO",
                                        "VL_REC_CREDCLI",
                                        "VL_REC_DEPOSITO",
                                        "VL_REC_BOLETO",
                                        "NF",
                                        "DT_VENDA",
                                        "VL_TROCO_CHEQUE",
                                        "VL_TROCO_BANCO",
                                        "RECEBER_APRAZO",
                                        "RECEBER_NRPARCELAS",
                                        "VL_TROCO_CREDITO",
                                        "VL_REC_CONTRAVALE",
                                        "VL_TROCO_CONTRAVALE",
                                        "VL_REC_APARELHO",
                                        "VL_REC_PERMUTA",
                                        "VL_REC_OUTROS",
                                        "VL_RESTANTE",
                                        "PARCELAS_CARTAO"});
    return c;
}

// Copies a VENDA row field by field. Text, numbers and amounts lose the difference between null
// and empty or zero, while fields read with V keep it. NOTA_MESA is read both ways: NotaMesa gives
// 0 for a null, NotaMesaStored still shows that nothing was stored.
THeader HeaderOf(const TRow& r)
{
    THeader h;
    h.NotaFiscal = r.I("NOTA_FISCAL");
    // Stays a variant, as do NfEntrada, Km and NfEmissor, so a number never stored can be told
    // from a stored 0.
    h.Nf = r.V("NF");
    // A null customer reads as 0, which Load relies on to skip the customer's select.
    h.CodCliente = r.I("COD_CLIENTE");
    h.CodTransportadora = r.I("COD_TRANSPORTADORA");
    h.CodEmpresa = r.I("COD_EMPRESA");
    h.CodDepartamento = r.I("COD_DEPARTAMENTO");
    h.UsuarioCodigo = r.I("USUARIO_CODIGO");
    h.NrOrcamento = r.I("NR_ORCAMENTO");
    h.NrParcelas = r.I("NR_PARCELAS");
    h.Modelo = r.I("MODELO");
    h.EntradaSaida = r.S("ENTRADA_SAIDA");
    h.Status = r.S("STATUS");
    h.StatusNota = r.S("STATUS_NOTA");
    // Load compares this with "S" to decide whether the hidden instalments are read too.
    h.BoOrcamento = r.S("BO_ORCAMENTO");
    h.Excluido = r.S("EXCLUIDO");
    h.FormaPagamento = r.S("FORMA_PAGAMENTO");
    h.CodCfop = r.S("COD_CFOP");
    h.NotaIdentificacao = r.S("NOTA_IDENTIFICACAO");
    h.NotaCpfcnpj = r.S("NOTA_CPFCNPJ");
    h.Chave = r.S("CHAVE");
    h.NotaChaveNfe = r.S("NOTA_CHAVE_NFE");
    h.NotaSerie = r.S("NOTA_SERIE");
    h.VendaEstorno = r.S("VENDA_ESTORNO");
    h.NotaGerarSped = r.S("NOTA_GERAR_SPED");
    h.Frete = r.S("FRETE");
    h.NotaObsNfe = r.S("NOTA_OBS_NFE");
    h.Observacao = r.S("OBSERVACAO");
    h.VendaInfFisco = r.S("VENDA_INF_FISCO");
    h.VendaChaveReferenciada = r.S("VENDA_CHAVE_REFERENCIADA");
    h.VolumeEspecie = r.S("VOLUME_ESPECIE");
    h.VolumeMarca = r.S("VOLUME_MARCA");
    h.VolumeNumeracao = r.S("VOLUME_NUMERACAO");
    h.VolumeQtde = r.I("VOLUME_QTDE");
    h.VolumePesoliquido = r.D("VOLUME_PESOLIQUIDO");
    h.VolumePesobruto = r.D("VOLUME_PESOBRUTO");
    // A null date gives a null QDateTime here and in the other date fields, so test it before
    // formatting or comparing.
    h.DtVenda = r.T("DT_VENDA");
    h.Dt1vencimento = r.T("DT_1VENCIMENTO");
    h.TotItens = r.D("TOT_ITENS");
    // The totals are the stored ones, taken over without checking them against the lines;
    // StoredTotals hands them out, and HeaderTotals works them out anew.
    h.TotalBruto = r.M("TOTAL_BRUTO");
    h.DescontoProdutos = r.M("DESCONTO_PRODUTOS");
    h.TotalLiquido = r.M("TOTAL_LIQUIDO");
    h.NotaTotRestante = r.M("NOTA_TOT_RESTANTE");
    h.NotaTotalcancelado = r.M("NOTA_TOTALCANCELADO");
    h.NotaTotRecParcial = r.M("NOTA_TOT_REC_PARCIAL");
    h.NotaBcIcms = r.M("NOTA_BC_ICMS");
    h.NotaVlIcms = r.M("NOTA_VL_ICMS");
    h.NotaBcIcmsSubst = r.M("NOTA_BC_ICMS_SUBST");
    h.NotaVlIcmsSubst = r.M("NOTA_VL_ICMS_SUBST");
    h.NotaVlFrete = r.M("NOTA_VL_FRETE");
    h.NotaVlSeguro = r.M("NOTA_VL_SEGURO");
    h.NotaVlOutrasDesp = r.M("NOTA_VL_OUTRAS_DESP");
    h.NotaVlIpi = r.M("NOTA_VL_IPI");
    h.CodFornecedor = r.I("COD_FORNECEDOR");
    h.NfEntrada = r.V("NF_ENTRADA");
    h.Km = r.V("KM");
    h.VendaEntregar = r.S("VENDA_ENTREGAR");
    h.VendaEntregarPara = r.S("VENDA_ENTREGAR_PARA");
    h.VendaEntregarTelefone = r.S("VENDA_ENTREGAR_TELEFONE");
    h.VendaEntregarLocal = r.S("VENDA_ENTREGAR_LOCAL");
    h.VendaEntregarObs = r.S("VENDA_ENTREGAR_OBS");
    h.Veiculo = r.S("VEICULO");
    h.Placa = r.S("PLACA");
    h.Chassis = r.S("CHASSIS");
    h.Ano = r.S("ANO");
    h.Cor = r.S("COR");
    h.Outras = r.S("OUTRAS");
    h.Defeito = r.S("DEFEITO");
    h.Acessorios = r.S("ACESSORIOS");
    h.ValidadeOrc = r.T("VALIDADE_ORC");
    h.NotaDtEntrada = r.T("NOTA_DT_ENTRADA");
    h.VendaValorFinan = r.M("VENDA_VALOR_FINAN");
    h.NotaSitDocumento = r.S("NOTA_SIT_DOCUMENTO");
    h.VeicPlaca = r.S("VEIC_PLACA");
    h.VeicUf = r.S("VEIC_UF");
    h.VeicAntt = r.S("VEIC_ANTT");
    h.NfEmissor = r.V("NF_EMISSOR");
    h.Modelo2 = r.I("MODELO2");
    // What the point of sale's receipt reads besides.
    h.NotaMesa = r.I("NOTA_MESA");
    h.NotaVlaprazo = r.M("NOTA_VLAPRAZO");
    h.NotaTrocoCredito = r.S("NOTA_TROCO_CREDITO");
    // What the queue program's receipt reads besides.
    h.NotaMesaStored = r.V("NOTA_MESA");
    h.TotalJuros = r.M("TOTAL_JUROS");
    h.CelularComplementares = r.S("CELULAR_COMPLEMENTARES");
    h.CelularDefeito = r.S("CELULAR_DEFEITO");
    h.CelularModelo = r.S("CELULAR_MODELO");
    h.CelularCor = r.S("CELULAR_COR");
    h.CelularFabricante = r.S("CELULAR_FABRICANTE");
    h.CelularImei = r.S("CELULAR_IMEI");
    h.CelularAcessorios = r.S("CELULAR_ACESSORIOS");
    h.ComEssencia = r.S("COM_ESSENCIA");
    h.SenhaPainel = r.S("SENHA_PAINEL");
    h.BairroCodigo = r.I("BAIRRO_CODIGO");
    h.BairroNome = r.S("BAIRRO_NOME");
    return h;
}

// Copies a VENDAITEM row. A cancelled line is converted like the others, and the document's
// methods tell it by Cancelled().
TLine LineOf(const TRow& r)
{
    TLine l;
    l.CodVendaitem = r.I("COD_VENDAITEM");
    l.CodProduto = r.I("COD_PRODUTO");
    l.Codigo = r.S("CODIGO");
    l.Servico = r.S("SERVICO");
    l.Unidade = r.S("UNIDADE");
    l.ProdTipoitem = r.S("PROD_TIPOITEM");
    // RuleLines passes this to IsGoodsLine to tell goods from other lines.
    l.Tipovendaitem = r.S("TIPOVENDAITEM");
    l.Restrito = r.S("RESTRITO");
    l.Infadicional = r.S("INFADICIONAL");
    l.CodCfop = r.S("COD_CFOP");
    l.Cst = r.S("CST");
    l.VendaitemImprimiu = r.S("VENDAITEM_IMPRIMIU");
    l.VendaitemMotivocanc = r.S("VENDAITEM_MOTIVOCANC");
    l.Qtde = r.D("QTDE");
    l.PcIcms = r.D("PC_ICMS");
    l.PcIpi = r.D("PC_IPI");
    // These quantities and the stock code stay variants, so a column left null is not mistaken for
    // a stored 0. VendaitemOs, NrVaga, Altura and Largura are kept the same way.
    l.QtdeBaixar = r.V("QTDE_BAIXAR");
    l.Qtdecancelada = r.V("QTDECANCELADA");
    l.DepestoqueCodigo = r.V("DEPESTOQUE_CODIGO");
    l.VendaitemQtTransmitida = r.V("VENDAITEM_QT_TRANSMITIDA");
    // Unit price and cost stay doubles, while the line's amounts below become Currency; code that
    // multiplies a price by the quantity has to choose where it rounds.
    l.VlUnit = r.D("VL_UNIT");
    l.VlCusto = r.D("VL_CUSTO");
    l.VlBruto = r.M("VL_BRUTO");
    l.Desconto = r.M("DESCONTO");
    l.VlVendido = r.M("VL_VENDIDO");
    l.VlFrete = r.M("VL_FRETE");
    l.VlSeguro = r.M("VL_SEGURO");
    l.VlOutrasDesp = r.M("VL_OUTRAS_DESP");
    l.BcIcms = r.M("BC_ICMS");
    l.VlIcms = r.M("VL_ICMS");
    l.BcIcmsSt = r.M("BC_ICMS_ST");
    l.VlIcmsSubst = r.M("VL_ICMS_SUBST");
    l.VlIpi = r.M("VL_IPI");
    // Null when the line has no start; the same holds for Fim, so a duration needs both tested.
    l.Inicio = r.T("INICIO");
    l.VendaitemOs = r.V("VENDAITEM_OS");
    l.VendaitemLetra = r.S("VENDAITEM_LETRA");
    l.NrVaga = r.V("NR_VAGA");
    l.Fim = r.T("FIM");
    l.VendaitemTamanho = r.S("VENDAITEM_TAMANHO");
    // A null origin reads as 0, the same as a stored 0.
    l.OrigemCst = r.I("ORIGEM_CST");
    l.QtFiscal = r.D("QT_FISCAL");
    l.VendaitemBrutoTransmitido = r.M("VENDAITEM_BRUTO_TRANSMITIDO");
    l.VendaitemDescTransmitido = r.M("VENDAITEM_DESC_TRANSMITIDO");
    l.CodFuncionario = r.I("COD_FUNCIONARIO");
    // What the point of sale's receipt reads besides.
    l.PizzaTamanho = r.S("PIZZA_TAMANHO");
    l.PizzaBorda = r.S("PIZZA_BORDA");
    l.PizzaSaborborda = r.S("PIZZA_SABORBORDA");
    // Five entries in column order, with empty text for a flavour not chosen, so a position still
    // names its column: PIZZA_SABOR3 is at index 2 even when PIZZA_SABOR2 is null.
    l.PizzaSabores = {r.S("PIZZA_SABOR1"), r.S("PIZZA_SABOR2"), r.S("PIZZA_SABOR3"), r.S("PIZZA_SABOR4"),
                      r.S("PIZZA_SABOR5")};
    l.PizzaPromocional = r.S("PIZZA_PROMOCIONAL");
    l.PizzaObs = r.S("PIZZA_OBS");
    // What the queue program's receipt reads besides.
    l.Altura = r.V("ALTURA");
    l.Largura = r.V("LARGURA");
    l.MaterialCodigo = r.I("MATERIAL_CODIGO");
    l.CorCodigo = r.I("COR_CODIGO");
    return l;
}

// Copies a CAD_FORMAPGTONFE row; a payment form without a due date gets a null
// FormapgtonfeVencimento, and one without a value a zero amount.
TPayment PaymentOf(const TRow& r)
{
    TPayment p;
    p.FormapgtonfeCodigo = r.I("FORMAPGTONFE_CODIGO");
    p.FormapgtonfeForma = r.S("FORMAPGTONFE_FORMA");
    p.FormapgtonfeCnpjcartao = r.S("FORMAPGTONFE_CNPJCARTAO");
    p.FormapgtonfeBandeira = r.S("FORMAPGTONFE_BANDEIRA");
    p.FormapgtonfeDocumentocarto = r.S("FORMAPGTONFE_DOCUMENTOCARTO");
    p.FormapgtonfeValor = r.M("FORMAPGTONFE_VALOR");
    p.FormapgtonfeVencimento = r.T("FORMAPGTONFE_VENCIMENTO");
    return p;
}

// Copies a RECEBER row, hidden or not. Which list it joins is settled by the select in Load, not
// here.
TInstalment InstalmentOf(const TRow& r)
{
    TInstalment i;
    i.RecCodigo = r.I("REC_CODIGO");
    i.Parcela = r.I("PARCELA");
    i.CodCliente = r.I("COD_CLIENTE");
    i.Status = r.S("STATUS");
    // Kept as stored, since OpenInstalments counts only an exact "N"; a null becomes empty text
    // and is not counted.
    i.BoRecebida = r.S("BO_RECEBIDA");
    i.RecAutorizacaoCartao = r.S("REC_AUTORIZACAO_CARTAO");
    i.Descricao = r.S("DESCRICAO");
    i.DtVencimento = r.T("DT_VENCIMENTO");
    i.DtPgto = r.T("DT_PGTO");
    // Text here, while the header's Nf is a variant, so convert one of them before comparing the
    // two.
    i.Nf = r.S("NF");
    i.DtVenda = r.T("DT_VENDA");
    // The amount InstalmentsTotal adds up; VlParcela, VlReceber and VlRestante are separate
    // columns and take no part in that sum.
    i.Valor = r.M("VALOR");
    i.VlParcela = r.M("VL_PARCELA");
    i.VlReceber = r.M("VL_RECEBER");
    i.VlJuros = r.M("VL_JUROS");
    i.VlDesconto = r.M("VL_DESCONTO");
    i.VlRecDinheiro = r.M("VL_REC_DINHEIRO");
    i.VlTrocoDinheiro = r.M("VL_TROCO_DINHEIRO");
    i.VlRecCheque = r.M("VL_REC_CHEQUE");
    i.VlRecBanco = r.M("VL_REC_BANCO");
    i.VlCartaoCredito = r.M("VL_CARTAO_CREDITO");
    i.VlRecCredcli = r.M("VL_REC_CREDCLI");
    i.VlRecDeposito = r.M("VL_REC_DEPOSITO");
    i.VlRecBoleto = r.M("VL_REC_BOLETO");
    i.VlTrocoCheque = r.M("VL_TROCO_CHEQUE");
    i.VlTrocoBanco = r.M("VL_TROCO_BANCO");
    // What the point of sale's receipt reads besides.
    i.ReceberAprazo = r.S("RECEBER_APRAZO");
    i.ReceberNrparcelas = r.I("RECEBER_NRPARCELAS");
    i.VlTrocoCredito = r.M("VL_TROCO_CREDITO");
    // What the queue program's receipt reads besides.
    i.VlRecContravale = r.M("VL_REC_CONTRAVALE");
    i.VlTrocoContravale = r.M("VL_TROCO_CONTRAVALE");
    i.VlRecAparelho = r.M("VL_REC_APARELHO");
    i.VlRecPermuta = r.M("VL_REC_PERMUTA");
    i.VlRecOutros = r.M("VL_REC_OUTROS");
    i.VlRestante = r.M("VL_RESTANTE");
    // Read as a double, unlike the whole-number ReceberNrparcelas.
    i.ParcelasCartao = r.D("PARCELAS_CARTAO");
    return i;
}

} // namespace

// Turns the loaded lines into the rule's input, in their order. Cancelled lines are flagged, not
// dropped: three lines with one cancelled give three entries, so the rule can also make the
// cancelled total.
std::vector<TRuleLine> TSaleDocument::RuleLines() const
{
    std::vector<TRuleLine> out;
    out.reserve(Lines.size());
    for (const TLine& l : Lines) {
        const TLineValues v = LineValuesOf(l);
        // The values are matched by position: the line's values, the amount sold, whether it is
        // something other than goods, and whether it is cancelled. The last two are both yes/no
        // values, so swapping them would still compile.
        out.push_back({v, l.VlVendido, !IsGoodsLine(l.Tipovendaitem), l.Cancelled()});
    }
    return out;
}

// Gathers the header amounts that go with a gross total. The gross is a parameter rather than
// h.TotalBruto, so a caller can pass one just summed from the lines before it is stored.
TNetParts NetParts(const THeader& h, rtl::Currency bruto)
{
    // Filled by position with seven amounts of one type, so this order must follow TNetParts; a
    // swap would compile and put a discount or tax in another's place.
    return {bruto,         h.DescontoProdutos, h.NotaVlIcmsSubst, h.NotaVlIpi,
            h.NotaVlFrete, h.NotaVlSeguro,     h.NotaVlOutrasDesp};
}

// Works the totals out again on each call from all the lines and the caller's header-only values.
// The result is only returned; Header keeps its stored totals until the caller copies the new ones
// in.
THeaderTotals TSaleDocument::HeaderTotals(const THeaderOnly& headerOnly) const { return Rule(RuleLines(), headerOnly); }

// HeaderTotals in the shape StoredTotals also returns, so that recomputed and stored figures can
// be set side by side.
TTotals TSaleDocument::Totals(const THeaderOnly& headerOnly) const
{
    const THeaderTotals h = HeaderTotals(headerOnly);
    TTotals t;
    t.TotalBruto = h.TotalBruto;
    t.DescontoProdutos = h.DescontoProdutos;
    t.TotalLiquido = h.TotalLiquido;
    t.NotaTotalcancelado = h.TotalCancelado;
    // The rule's item total is turned into a double because the stored TotItens is one; compare
    // the two with a tolerance in mind rather than bit for bit.
    t.TotItens = h.TotItens.ToDouble();
    // Counts rows, not quantities: three lines with one cancelled give 2, whatever their Qtde. The
    // count relies on TTotals starting at zero.
    for (const TLine& l : Lines)
        if (!l.Cancelled()) ++t.Lines;
    return t;
}

// What the header row held at loading, with no rule applied. It differs from Totals when the lines
// and the stored header do not agree.
TTotals TSaleDocument::StoredTotals() const
{
    TTotals t;
    t.TotalBruto = Header.TotalBruto;
    t.DescontoProdutos = Header.DescontoProdutos;
    t.TotalLiquido = Header.TotalLiquido;
    t.NotaTotalcancelado = Header.NotaTotalcancelado;
    t.TotItens = Header.TotItens;
    // The count alone comes from the loaded lines, by the same test as in Totals, so this figure
    // cannot differ between the two.
    for (const TLine& l : Lines)
        if (!l.Cancelled()) ++t.Lines;
    return t;
}

// Sums the listed instalments; the hidden ones in QuotePlan are left out. Without instalments the
// total is zero.
rtl::Currency TSaleDocument::InstalmentsTotal() const
{
    rtl::Currency total;
    // Each value is rounded before it is added, so the total matches the cents shown on the rows:
    // two values of 10.004 give 10.00 + 10.00 = 20.00, where rounding only the sum of 20.008 would
    // give 20.01.
    for (const TInstalment& i : Instalments) total += rtl::RoundCents(i.Valor);
    return total;
}

// Searches from the first line and also finds cancelled ones. The pointer goes into Lines, so it
// must not be kept once lines are added or removed or the document is gone; nullptr means no line
// has that code.
const TLine* TSaleDocument::Line(int codVendaitem) const
{
    for (const TLine& l : Lines)
        if (l.CodVendaitem == codVendaitem) return &l;
    return nullptr;
}

// Counts unpaid rows in both lists. Load sorts each row into one list by its status, so none is
// counted twice: a paid row in Instalments and three hidden "N" rows in QuotePlan give 3. Where
// Load left QuotePlan empty, hidden rows are not in the count.
int TSaleDocument::OpenInstalments() const
{
    int open = 0;
    // Goes through pointers to the two lists so that neither is copied.
    for (const QList<TInstalment>* set : {&Instalments, &QuotePlan})
        for (const TInstalment& i : *set)
            if (i.BoRecebida == QLatin1String("N")) ++open;
    return open;
}

// Reads the document with separate selects, each bound to the sale's number. The header comes
// first because its customer and quote state decide what else is read.
std::optional<TSaleDocument> Load(TDatabase& db, int sale, const TLoadOptions& options)
{
    const TColumns& hc = HeaderColumns();
    const QVariantList header =
        data::CachedRow(db, hc.Select(QStringLiteral("from VENDA where NOTA_FISCAL=?")), {sale});
    // No header row means there is no such sale, so the caller gets nullopt and the other tables
    // are not read.
    if (header.isEmpty()) return std::nullopt;
    TSaleDocument d;
    d.Header = HeaderOf(TRow{hc, header});
    // A document without a customer skips the select and leaves ClientesPrecoproduto as
    // TSaleDocument starts it.
    if (d.Header.CodCliente > 0)
        d.ClientesPrecoproduto =
            data::CachedValue(db, QStringLiteral("select PRECOPRODUTO from CLIENTES where COD_CLIENTE=?"),
                              {d.Header.CodCliente})
                .toInt();
    // Ordered by COD_VENDAITEM, so the lines come in the same order on each load; cancelled ones
    // are included.
    const TColumns& lc = LineColumns();
    for (const QVariantList& r : data::CachedRows(
             db, lc.Select(QStringLiteral("from VENDAITEM where NOTA_FISCAL=? order by COD_VENDAITEM")), {sale}))
        d.Lines << LineOf(TRow{lc, r});
    const TColumns& pc = PaymentColumns();
    for (const QVariantList& r : data::CachedRows(
             db, pc.Select(QStringLiteral("from CAD_FORMAPGTONFE where NOTA_FISCAL=? order by FORMAPGTONFE_CODIGO")),
             {sale}))
        d.Payments << PaymentOf(TRow{pc, r});
    // The test for null is needed because in SQL a null STATUS compared with <> is not true, and
    // rows without a status would drop out. Sorting by BO_RECEBIDA puts "N" rows ahead of "S"
    // ones.
    const TColumns& ic = InstalmentColumns();
    for (const QVariantList& r : data::CachedRows(
             db,
             ic.Select(QStringLiteral("from RECEBER where NOTA_FISCAL=? and (STATUS is null or STATUS<>'OCULTA') "
                                      "order by BO_RECEBIDA, REC_CODIGO, PARCELA")),
             {sale}))
        d.Instalments << InstalmentOf(TRow{ic, r});
    // A quote's hidden rows are its payment plan. For a sale they are read only when the caller
    // asks, and otherwise QuotePlan stays empty, which also lowers OpenInstalments. This select is
    // the exact complement of the one above, so the two lists share no row.
    if (d.Header.BoOrcamento == QLatin1String("S") || options.HiddenRowsOfASale)
        for (const QVariantList& r :
             data::CachedRows(db,
                              ic.Select(QStringLiteral("from RECEBER where NOTA_FISCAL=? and STATUS='OCULTA' "
                                                       "order by REC_CODIGO, PARCELA")),
                              {sale}))
            d.QuotePlan << InstalmentOf(TRow{ic, r});
    // Runs last, so a part's loader finds the header, lines, payments and instalments already in
    // place. A part without a loader is skipped.
    for (const SaleDocumentParts::TPart& part : SaleDocumentParts::Parts())
        if (part.Load) part.Load(db, d);
    // A sale with a header but no lines, payments or instalments is still returned, with empty
    // lists; callers must not take a value here to mean there are lines.
    return d;
}

} // namespace SaleDocument
