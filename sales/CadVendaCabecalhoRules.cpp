/*
 * Works out, on plain values, the header columns a new document starts with and those stamped when
 * it is posted, and answers small questions about the customer, the CFOP and a changed column. The
 * two FromRows functions turn dataset rows into input structs; NovoDocumento and AoGravar turn
 * those structs into a typed header change, left for the caller to write. The functions here keep
 * no state and write no dataset.
 */
#include "sales/CadVendaCabecalhoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "sales/CadVendaRules.h"

namespace CadVendaCabecalho {

namespace V = CadVendaRules::Valor;

// A sale date of 0 means that nothing was handed over, so both dates stay invalid and
// NovoDocumento falls back on Now. An entry date that comes without a sale date is dropped with
// it.
void TNovoDocumento::Entregues(rtl::TDateTime venda, rtl::TDateTime entrada)
{
    if (venda <= 0) return;
    HandedSaleDate = rtl::DateTimeToQDateTime(venda);
    HandedEntryDate = rtl::DateTimeToQDateTime(entrada);
}

TNovoDocumento TNovoDocumento::FromRows(bool purchase, const TDataSet* empresa, const TDataSet* usuario,
                                        const TDataSet* estacao)
{
    TNovoDocumento in;
    in.Purchase = purchase;
    in.Fatos = CadVendaDatasRules::FatosDoRamo(CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE"));
    in.User = CampoTexto(usuario, "CODIGO");
    in.Employee = CampoTexto(usuario, "COD_FUNCIONARIO");
    in.Login = CampoTexto(usuario, "LOGIN");
    in.SuggestCommission = CampoTexto(usuario, "SUGERIR_COMISSAO") == QLatin1String("S");
    in.AskWhoPaid = CampoTexto(empresa, "EMPRESA_PERGUNTARQUEMPAGOU") == QLatin1String("S");
    // Station keeps the raw field value, because an invalid QVariant is how NovoDocumento knows
    // that no station is logged and leaves EcfCodigo out of the change.
    if (estacao && estacao->Active() && !estacao->IsEmpty())
        if (TField* f = estacao->FindField(QStringLiteral("ECF_CODIGO"))) in.Station = f->Value();
    in.Cfop = CampoTexto(empresa, purchase ? "COD_CFOP_COMPRA_DENTRO" : "COD_CFOP");
    return in;
}

SaleDocumentHeader::THeaderChange NovoDocumento(const TNovoDocumento& in)
{
    // A member left unset leaves its column alone, while a member holding an empty value clears
    // it.
    SaleDocumentHeader::THeaderChange v;
    const auto number = [](const QVariant& n) {
        return n.isNull() ? std::optional<int>() : std::optional<int>(n.toInt());
    };
    if (!in.User.isEmpty()) v.UsuarioCodigo = in.User.toInt();
    // The employee is suggested on sales only, and not when the company asks who paid. Employee
    // text that is empty or no number converts to 0 and fails the test.
    if (in.SuggestCommission && !in.Purchase && in.Employee.toInt() > 0 && !in.AskWhoPaid)
        v.CodFuncionario = in.Employee.toInt();
    v.DtLcto = in.Now;
    // Every total, tax and commission starts at zero.
    const rtl::Currency zero;
    v.VolumePesoliquido = v.VolumePesobruto = v.FuncPcVenda = v.FuncPcIndicacao = 0.0;
    v.FuncVlVenda = v.FuncVlIndicacao = zero;
    v.DescontoServico = zero;
    v.PcDescontoServico = 0.0;
    v.DescontoProdutos = v.TotalDesconto = v.TotalJuros = v.TotalBruto = v.TotalServico = v.TotalLiquido = zero;
    v.TotItens = 0.0;
    v.TotalCusto = v.TotComissao = v.VlEntrada = zero;
    v.NotaBcIcms = v.NotaVlIcms = v.NotaBcIcmsSubst = v.NotaVlIcmsSubst = v.NotaVlFrete = v.NotaVlSeguro = zero;
    v.NotaVlOutrasDesp = v.NotaVlIpi = v.NotaTotRecParcial = zero;
    v.NotaQtHosp = v.NotaQtLav = v.NotaQtLig = v.NotaQtFrig = 0.0;
    v.NotaTotHosp = v.NotaTotLav = v.NotaTotLig = v.NotaTotFrig = v.NotaTotRestante = zero;
    v.PcDesconto = 0.0;
    v.ComEssencia = QStringLiteral("S");
    v.VendaEstorno = QStringLiteral("N");
    v.NrParcelas = 1;
    v.DiasVencimento = 0;
    v.NotaSitDocumento = QStringLiteral("1 - NORMAL");
    if (in.Station.isValid()) v.EcfCodigo = number(in.Station);
    if (in.Department > 0) v.CodDepartamento = in.Department;
    // emplace() without a value marks both columns as written but empty; a business that starts
    // uncharged still replaces the first one further down.
    v.FormaPagamento.emplace();
    v.FormapgtoCodigo.emplace();
    if (in.Purchase) v.Frete = QStringLiteral("9 - SEM OCORRÊNCIA DE TRANSPORTE");
    else
        v.Frete = in.StationFreight.isEmpty()
                      ? QStringLiteral("1 - CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)")
                      : in.StationFreight;
    v.Status = V::Normal;
    v.TipoNota = V::Normal;
    v.EntradaSaida = in.Purchase ? V::Entrada : V::Saida;
    if (!in.Issued) v.StatusNota = in.Purchase ? V::Compra : V::Venda;
    const bool handsDates = in.Fatos.TakesHandedDates;
    // Handed dates win only in a business that takes them. Otherwise, with Now at 14:30, a sale is
    // stamped 14:30 and a purchase 00:00 of the same day; a purchase whose business takes handed
    // dates but got none keeps 14:30.
    if (handsDates && in.HandedSaleDate.isValid()) {
        v.DtVenda = in.HandedSaleDate;
        v.NotaDtEntrada = in.HandedEntryDate;
    } else {
        v.DtVenda = in.Purchase && !handsDates ? QDateTime(in.Now.date(), QTime(0, 0)) : in.Now;
    }
    v.Dt1Vencimento = QDateTime(in.Now.date(), QTime(0, 0));
    v.Vendedor = in.Login;
    if (in.Cfop.isEmpty()) v.CodCfop.emplace();
    else v.CodCfop = in.Cfop;
    if (!in.Purchase) v.Nf = number(in.ProposedNumber);
    const bool startsOpen =
        in.Fatos.StartsOpen || (in.Fatos.StartsOpenAtCheckIn && in.CheckIn) || in.EstadiaEstacao || in.StartAsQuote;
    // A purchase is never opened as a quote. A sale that starts open loses the proposed number set
    // just above, so this must come after it, and it records no closing user.
    if (startsOpen && !in.Purchase) {
        v.BoOrcamento = QStringLiteral("S");
        v.Nf.emplace();
    } else {
        v.BoOrcamento = QStringLiteral("N");
        if (!in.User.isEmpty()) v.UsuarioEncerrou = in.User.toInt();
    }
    v.VendaEntradaAvista = QStringLiteral("N");
    if (in.Fatos.StartsUncharged) v.FormaPagamento = QStringLiteral("NÃO GERAR COBRANÇA");
    return v;
}

TGravacao TGravacao::FromRows(const TDataSet& header, const TDataSet* empresa, const TDataSet* usuario)
{
    TGravacao g;
    g.Entrada = CampoTexto(&header, "ENTRADA_SAIDA") == V::Entrada;
    g.Consumidor = CampoTexto(empresa, "EMPRESA_COD_CONSUMIDOR");
    g.Usuario = CampoTexto(&header, "USUARIO_CODIGO");
    g.UsuarioLogado = CampoTexto(usuario, "CODIGO");
    return g;
}

SaleDocumentHeader::THeaderChange AoGravar(const TGravacao& in)
{
    SaleDocumentHeader::THeaderChange v;
    // With plan 7 among the fixed ones, a registered customer keeps 7, a walk-in clears it, and a
    // walk-in on a busy screen keeps 7.
    const bool dropped = in.SemCadastro && !in.Ocupado;
    v.FormapgtoCodigo = in.Plano > 0 && in.Fixas && !dropped ? std::optional<int>(in.Plano) : std::nullopt;
    if (in.SemCadastro) {
        v.NotaIdentificacao = in.Nome;
        v.CodCliente = in.Consumidor.isEmpty() ? std::optional<int>() : std::optional<int>(in.Consumidor.toInt());
    }
    if (in.Usuario.isEmpty() && !in.UsuarioLogado.isEmpty()) v.UsuarioCodigo = in.UsuarioLogado.toInt();
    const QVariant devolucao = CadVendaRules::DevolucaoOnPost(in.FiscalCompra, in.Entrada);
    v.Devolucao = devolucao.isNull() ? std::optional<QString>() : std::optional<QString>(devolucao.toString());
    return v;
}

bool SemCadastro(const QString& cliente, const QString& consumidor, const QString& identificacao)
{
    // The first test matters when no consumer is configured: two empty codes would otherwise
    // compare equal and pass for a walk-in.
    return !cliente.isEmpty() && cliente == consumidor && !identificacao.isEmpty();
}

namespace {

int CabDigits(const QString& s)
{
    int n = 0;
    for (QChar c : s)
        if (c.isDigit()) ++n;
    return n;
}

} // namespace

QString FaltaCliente(TCampoCliente campo, const TCadastroCliente& c)
{
    switch (campo) {
    case TCampoCliente::Documento:
        if (FuncoesU::IsValidCpfCnpj(c.CpfCnpj)) return QString();
        if (c.Tipo == QStringLiteral("FÍSICA"))
            return c.CpfCnpj.isEmpty() ? QStringLiteral("Favor preencher o CPF!")
                                       : QStringLiteral("Cliente com CPF inválido!");
        return c.CpfCnpj.isEmpty() ? QStringLiteral("Favor preencher o CNPJ!")
                                   : QStringLiteral("Fornecedor com CNPJ inválido!");
    // Only digits are counted, so 12345-678 passes with its eight digits and 12345 does not.
    case TCampoCliente::Cep: return CabDigits(c.Cep) < 8 ? QStringLiteral("Favor preencher o cep!") : QString();
    case TCampoCliente::Endereco:
        return c.Endereco.isEmpty() ? QStringLiteral("Favor preencher o endereço!") : QString();
    case TCampoCliente::Bairro:
        // A name of one or two characters is accepted only with a neighbourhood code other than 0,
        // while three characters pass without a code.
        return c.Bairro.size() <= 2 && (c.BairroCodigo.isEmpty() || c.BairroCodigo == QLatin1String("0"))
                   ? QStringLiteral("Favor preencher o bairro!")
                   : QString();
    }
    return QString();
}

bool CorrigidoCliente(TCampoCliente campo, const TCadastroCliente& c)
{
    // The neighbourhood is taken as given by either of its names.
    if (campo == TCampoCliente::Bairro) return !c.Bairro.isEmpty() || !c.BairroNome.isEmpty();
    return FaltaCliente(campo, c).isEmpty();
}

TCadastroCliente CadastroCliente(const std::function<QString(const char* column)>& c)
{
    // The values fill TCadastroCliente by position and are all QString, so reordering its fields
    // without reordering this list would mix them up with no compile error.
    return {c("CPF_CNPJ"),           c("TIPO_CLIENTE"),  c("CEP_RESIDENCIAL"), c("ENDERECO_RESIDENCIAL"),
            c("BAIRRO_RESIDENCIAL"), c("BAIRRO_CODIGO"), c("BAIRRO_NOME")};
}

QString RecusaConsumidor(const QString& kind, const QString& parceiro, const QString& remetente,
                         const QString& consumidor)
{
    // With no consumer register configured nothing is refused; without this return an empty
    // partner would match the empty consumer.
    if (consumidor.isEmpty()) return QString();
    const bool cte = kind == QLatin1String("CTE");
    if (parceiro == consumidor)
        return cte ? QStringLiteral("Não é possível fazer cte-e para consumidor!")
                   : QStringLiteral("Não é possível fazer nf-e para consumidor!");
    if (cte && remetente == consumidor) return QStringLiteral("Não é possível fazer ct-e para consumidor!");
    return QString();
}

QString CfopDeOutroDestino(const QString& ufCliente, const QString& ufEmpresa)
{
    // A customer with no state counts as being in the company's own: RJ against SP gives 5%, while
    // SP against SP or an empty state gives 6%.
    return !ufCliente.isEmpty() && ufCliente != ufEmpresa ? QStringLiteral("5%") : QStringLiteral("6%");
}

TReacao ReacaoAoCampo(const QString& coluna, bool saida)
{
    const QString name = coluna.toUpper();
    auto is = [&name](const char* c) { return name == QLatin1String(c); };
    if (is("COD_CLIENTE")) return TReacao::Cliente;
    if (is("ENTRADA_SAIDA")) return TReacao::Direcao;
    if (is("COD_FUNCIONARIO")) return TReacao::Funcionario;
    if (is("BO_ORCAMENTO")) return TReacao::Orcamento;
    // An outgoing document reacts to DT_VENDA and an incoming one to NOTA_DT_ENTRADA; the other
    // date falls through to Nenhuma.
    if ((is("NOTA_DT_ENTRADA") && !saida) || (is("DT_VENDA") && saida)) return TReacao::Data;
    if (is("FUNC_PC_VENDA") || is("FUNC_PC_INDICACAO")) return TReacao::Comissao;
    if (is("TOTAL_LIQUIDO")) return TReacao::ComissaoDoTotal;
    if (is("FUNC_COMISSAO_VENDA") || is("FUNC_COMISSAO_INDICACAO")) return TReacao::PcDoFuncionario;
    return TReacao::Nenhuma;
}

} // namespace CadVendaCabecalho
