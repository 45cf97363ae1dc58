/*
 * Turns a sale's document into hashes of column name to value for the prints to read. Header
 * converts the document's own fields, then has PrintParty add the customer's columns without a
 * prefix and the supplier's under FORNECEDOR_, both parties and the user's login being looked up
 * through the database. Line needs no database: it works from the line and the names handed to it.
 * The small Print converters decide which values become null.
 */
#include "sales/SalePrintValues.h"

#include "platform/rtl/SysUtils.h"

#include <optional>
#include <utility>

namespace SalePrintValues {

namespace {

// An unset moment becomes an invalid QVariant, which Text reads as an empty string, and not a
// QVariant wrapping an invalid date.
QVariant PrintMoment(const QDateTime& t) { return t.isValid() ? QVariant(t) : QVariant(); }

// A code travels as text: 15 gives "15", while 0 gives a null value.
QVariant PrintCode(int n) { return n ? QVariant(QString::number(n)) : QVariant(); }

// Zero stays a value here, unlike in PrintCode: an amount of 0 goes in as 0.0, not as null.
QVariant PrintMoney(rtl::Currency c) { return QVariant(double(c)); }

// A party that was not found still gets all its columns, filled from a default TParty, so the set
// of names in the hash does not depend on the lookup.
void PrintParty(TValues& v, const std::optional<SaleDocument::TParty>& p, const QString& prefix)
{
    // A local copy, because the table below keeps pointers into it until the loop has run.
    const SaleDocument::TParty c = p.value_or(SaleDocument::TParty{});
    // Only the supplier's code is written here, as FORNECEDOR_CODIGO; the customer's is already in
    // the hash as COD_CLIENTE, set by Header.
    if (!prefix.isEmpty()) v.insert(prefix + QStringLiteral("CODIGO"), PrintCode(c.CodCliente));
    const std::pair<const char*, const QString*> columns[] = {
        {"NOME_RAZAO", &c.NomeRazao},
        {"FANTASIA", &c.Fantasia},
        {"TIPO_CLIENTE", &c.TipoCliente},
        {"TELEFONE_RESIDENCIAL", &c.TelefoneResidencial},
        {"CELULAR", &c.Celular},
        {"RG_IE", &c.RgIe},
        {"CPF_CNPJ", &c.CpfCnpj},
        {"ENDERECO_RESIDENCIAL", &c.EnderecoResidencial},
        {"NR_RESIDENCIAL", &c.NrResidencial},
        {"BAIRRO_RESIDENCIAL", &c.BairroResidencial},
        {"CEP_RESIDENCIAL", &c.CepResidencial},
        // The supplier's reference has a shorter name.
        {prefix.isEmpty() ? "REFERENCIA_RESIDENCIAL" : "REF_RESIDENCIAL", &c.ReferenciaResidencial},
        {"BAIRRO_NOME", &c.BairroNome},
        {"NOME_MUNICIPIO", &c.NomeMunicipio},
        {"UF", &c.Uf},
        {"GRUPOCLI_DESCRICAO", &c.GrupocliDescricao}};
    // With UF the customer's pass writes "UF" and the supplier's "FORNECEDOR_UF". An insert
    // replaces an equal key, so an unprefixed name added to the table must not repeat one of
    // Header's.
    for (const auto& [name, value] : columns) v.insert(prefix + QLatin1String(name), *value);
}

} // namespace

TValues Header(TDatabase& db, const SaleDocument::TSaleDocument& d)
{
    const SaleDocument::THeader& h = d.Header;
    TValues v{{QStringLiteral("NOTA_FISCAL"), h.NotaFiscal},
              {QStringLiteral("DT_VENDA"), PrintMoment(h.DtVenda)},
              {QStringLiteral("VALIDADE_ORC"), PrintMoment(h.ValidadeOrc)},
              {QStringLiteral("BO_ORCAMENTO"), h.BoOrcamento},
              {QStringLiteral("NF"), h.Nf},
              {QStringLiteral("VENDA_ENTREGAR_OBS"), h.VendaEntregarObs},
              {QStringLiteral("ENTRADA_SAIDA"), h.EntradaSaida},
              {QStringLiteral("NOTA_VL_OUTRAS_DESP"), PrintMoney(h.NotaVlOutrasDesp)},
              {QStringLiteral("NF_ENTRADA"), h.NfEntrada},
              {QStringLiteral("VENDA_VALOR_FINAN"), PrintMoney(h.VendaValorFinan)},
              {QStringLiteral("NR_ORCAMENTO"), PrintCode(h.NrOrcamento)},
              {QStringLiteral("VENDA_ENTREGAR"), h.VendaEntregar},
              {QStringLiteral("NOTA_DT_ENTRADA"), PrintMoment(h.NotaDtEntrada)},
              {QStringLiteral("VEICULO"), h.Veiculo},
              {QStringLiteral("KM"), h.Km.isNull() ? QVariant() : QVariant(rtl::FloatToStr(h.Km.toDouble()))},
              {QStringLiteral("PLACA"), h.Placa},
              {QStringLiteral("CHASSIS"), h.Chassis},
              {QStringLiteral("ANO"), h.Ano},
              {QStringLiteral("COR"), h.Cor},
              {QStringLiteral("OUTRAS"), h.Outras},
              {QStringLiteral("DEFEITO"), h.Defeito},
              {QStringLiteral("ACESSORIOS"), h.Acessorios},
              {QStringLiteral("VENDA_ENTREGAR_PARA"), h.VendaEntregarPara},
              {QStringLiteral("NOTA_IDENTIFICACAO"), h.NotaIdentificacao},
              {QStringLiteral("VENDA_ENTREGAR_TELEFONE"), h.VendaEntregarTelefone},
              {QStringLiteral("VENDA_ENTREGAR_LOCAL"), h.VendaEntregarLocal},
              {QStringLiteral("TOTAL_BRUTO"), PrintMoney(h.TotalBruto)},
              {QStringLiteral("DESCONTO_PRODUTOS"), PrintMoney(h.DescontoProdutos)},
              {QStringLiteral("TOTAL_LIQUIDO"), PrintMoney(h.TotalLiquido)},
              {QStringLiteral("OBSERVACAO"), h.Observacao},
              {QStringLiteral("COD_CLIENTE"), PrintCode(h.CodCliente)},
              {QStringLiteral("NOTA_CPFCNPJ"), h.NotaCpfcnpj},
              {QStringLiteral("USUARIO_IN"),
               h.UsuarioCodigo ? QVariant(SaleDocument::UserLogin(db, h.UsuarioCodigo)) : QVariant()}};
    PrintParty(v, SaleDocument::Party(db, h.CodCliente), QString());
    PrintParty(v, SaleDocument::Party(db, h.CodFornecedor), QStringLiteral("FORNECEDOR_"));
    return v;
}

QString Kind(const SaleDocument::TLine& l)
{
    // The comparison is exact, case included; every other kind passes through unchanged.
    return l.Tipovendaitem == QStringLiteral("PRODUTO SEM CADASTRO") ? QStringLiteral("PRODUTO") : l.Tipovendaitem;
}

TValues Line(const SaleDocument::TLine& l, const SaleDocument::TLineNames& n)
{
    // Order 120 with letter B gives "120B", 120 without a letter "120", B without an order "B",
    // and neither a null value. The letter is tested for null, not for emptiness.
    const QString os = l.VendaitemOs.isNull() ? QString() : l.VendaitemOs.toString();
    return {{QStringLiteral("COD_VENDAITEM"), l.CodVendaitem},
            {QStringLiteral("SERVICO"), l.Servico},
            {QStringLiteral("QTDE"), l.Qtde},
            {QStringLiteral("UNIDADE"), l.Unidade},
            {QStringLiteral("VL_UNIT"), l.VlUnit},
            {QStringLiteral("VL_VENDIDO"), PrintMoney(l.VlVendido)},
            {QStringLiteral("DESCONTO"), PrintMoney(l.Desconto)},
            {QStringLiteral("TIPOVENDAITEM"), Kind(l)},
            // The service order alone when it has no letter; the letter alone when it has no order.
            {QStringLiteral("OS_CACAMBA"), l.VendaitemLetra.isNull()
                                               ? (l.VendaitemOs.isNull() ? QVariant() : QVariant(os))
                                               : QVariant(os + l.VendaitemLetra)},
            {QStringLiteral("NM_FUNCIONARIO"), n.NmFuncionario},
            {QStringLiteral("PROD_TIPOITEM"), n.ProdTipoitem},
            {QStringLiteral("COD_BARRAS"), n.CodBarras},
            {QStringLiteral("NOME_VULGAR"), n.NomeVulgar},
            {QStringLiteral("CODIGO"), n.Codigo}};
}

// Trimming comes last, so a text of blanks alone also reads as empty.
QString Text(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed(); }

} // namespace SalePrintValues
