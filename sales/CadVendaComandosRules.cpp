/*
 * Turns plain values into what the document screen has to do: step lists, header changes, flags
 * and request records, with no widget touched and no row written. Inicio lists the steps of a
 * start mode, and CamposInicio gives the header values of one such step. Alterar and Fechar read
 * the traits of the line of business through SaleBusiness::FatosDoRamo and branch on those, not on
 * the business code itself. FromRow and FromRows copy dataset columns into the inputs but fill
 * just part of them, so the caller sets the rest before asking for a result.
 */
#include "sales/CadVendaComandosRules.h"

#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleBusinessFacts.h"

#include <QDateTime>

namespace CadVendaComandos {

// The modes are tested one after another, not as alternatives, so two set together append both
// runs in this order. CheckIn gives way to CheckInCombinado: with both set the list is
// ModoCheckIn, Item, Desconto, ZeraCheckIn, Salvar.
std::vector<TInicio> Inicio(const TModos& m)
{
    using I = TInicio;
    std::vector<TInicio> steps;
    if (!m.PodeIncluir) return steps;
    // The quick sale's run has no Salvar, so its steps leave the document still to be saved.
    if (m.VendaRapida) steps.insert(steps.end(), {I::Novo, I::Consumidor, I::Item, I::Desconto});
    if (m.Reserva)
        steps.insert(steps.end(), {I::Novo, I::Datas, I::Reserva, I::FocoGrade, I::Item, I::Desconto, I::Salvar});
    if (m.CheckIn && !m.CheckInCombinado)
        steps.insert(steps.end(), {I::Novo, I::Datas, I::CheckInCliente, I::Item, I::Desconto, I::Salvar});
    // No Novo here, unlike the other runs: the steps begin without asking for a new document.
    if (m.CheckInCombinado)
        steps.insert(steps.end(), {I::ModoCheckIn, I::Item, I::Desconto, I::ZeraCheckIn, I::Salvar});
    return steps;
}

// Parcelas, Encerrando and Hoje are not read from the rows and keep their defaults. Left so,
// Alterar reports neither receipts to check nor a check-out.
TAlterarIn TAlterarIn::FromRow(const TDataSet& header, const TDataSet* empresa, const TDataSet* usuario)
{
    const TDataSet* h = &header;
    TAlterarIn in;
    in.Ramo = CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE");
    in.Consumidor = CampoTexto(empresa, "EMPRESA_COD_CONSUMIDOR");
    in.Supervisor = CampoTexto(usuario, "SUPERVISOR") == QLatin1String("S");
    in.ControlaComissao = CampoTexto(empresa, "EMPRESA_CONTROLA_COMISSAO") == QLatin1String("S");
    in.BoOrcamento = CampoTexto(h, "BO_ORCAMENTO");
    in.EntradaSaida = CampoTexto(h, "ENTRADA_SAIDA");
    in.StatusNota = CampoTexto(h, "STATUS_NOTA");
    in.Cliente = CampoTexto(h, "COD_CLIENTE");
    in.Identificacao = CampoTexto(h, "NOTA_IDENTIFICACAO");
    in.TotalLiquido = CampoNumero(h, "TOTAL_LIQUIDO");
    in.VlDevolvido = CampoNumero(h, "VL_DEVOLVIDO");
    in.TotRecParcial = CampoNumero(h, "NOTA_TOT_REC_PARCIAL");
    return in;
}

TAlterar Alterar(const TAlterarIn& in)
{
    namespace V = CadVendaRules::Valor;
    TAlterar a;
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(in.Ramo);
    // Works from BO_ORCAMENTO as it was read, before the correction below may change it to "S".
    a.Salvo = in.BoOrcamento == QLatin1String("N") || fatos.OpenTakesStock;
    a.VerRecebimentos = a.Salvo && in.EntradaSaida != V::Entrada && !in.Supervisor && in.Parcelas;
    // The returned value is added back because the correction below clears that column: a net
    // total of 80 with 20 returned gives a base of 100.
    a.TotalBase = rtl::Currency(in.TotalLiquido + in.VlDevolvido);
    a.SemCadastro = CadVendaCabecalho::SemCadastro(in.Cliente, in.Consumidor, in.Identificacao);
    // Either sign makes the document open. When only the status says so, the correction brings
    // BO_ORCAMENTO into line with it.
    const bool aberto = in.BoOrcamento == QLatin1String("S") || in.StatusNota == V::Orcamento;
    if (in.StatusNota == V::Orcamento) a.Correcoes.BoOrcamento = QStringLiteral("S");
    if (in.VlDevolvido > 0) a.Correcoes.VlDevolvido = rtl::Currency();
    a.Numero = aberto;
    a.Funcionario = in.ControlaComissao;
    a.Frete = !fatos.Stay;
    a.Encerra = in.Encerrando;
    // Outside a check-out the closing values stay untouched and GeraParcelas stays false.
    if (!a.Encerra) return a;
    // Both amounts are compared as Currency, so binary noise in the doubles beyond its four
    // decimals does not make a paid sale look unpaid. The test for a positive total keeps 0
    // received of 0 from counting as paid.
    const bool pago = in.TotalLiquido > 0 && rtl::Currency(in.TotRecParcial) == rtl::Currency(in.TotalLiquido);
    if (pago) a.Encerramento.FormaPagamento = QStringLiteral("À VISTA");
    a.Encerramento.BoOrcamento = QStringLiteral("N");
    // Here the payment form is set whether or not the sale is paid, and the first due date is Hoje
    // at midnight, so Hoje must hold a valid date.
    if (fatos.ChecksOut) {
        a.Encerramento.Dt1Vencimento = QDateTime(in.Hoje, QTime(0, 0));
        a.Encerramento.FormaPagamento = QStringLiteral("À VISTA");
        a.GeraParcelas = true;
    }
    return a;
}

QString AlterarRecebida()
{
    return QStringLiteral("Está Venda já possui recebimentos!\rCaso alterar o valor da venda. Os mesmos serão "
                          "extornados.\rDeseja continuar?");
}

QString SairSemSalvar(bool inserindo)
{
    return inserindo ? QStringLiteral("Deseja cancelar esta venda?")
                     : QStringLiteral("Deseja sair sem salvar alterações?");
}

// Navegador and Reservas exclude each other through Locacao. SoNavegador depends on the business
// alone and can be set beside either, so the caller decides which flag it looks at first.
TFechar Fechar(const TFecharIn& in)
{
    TFechar f;
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(in.Ramo);
    f.SoNavegador = fatos.ChecksOut;
    // A browser in the plain shop's mode shows no rental of its own to go back to.
    f.Navegador = !in.Locacao && fatos.SaveClosesRental && in.VoltarAoNavegador &&
                  !SaleBusiness::FatosDoRamo(in.ModoNavegador).PlainShop;
    f.Reservas = in.Locacao;
    return f;
}

bool PerguntaAoPesquisar(bool editando, double totalLiquido, const QString& clienteDigitado)
{
    return editando && totalLiquido > 0 && !clienteDigitado.isEmpty();
}

TAposPesquisa AposPesquisa(bool locacao, bool escolhido, bool pesquisarAoMostrar, bool abaReceber)
{
    TAposPesquisa a;
    // In rental mode the other three inputs are ignored and Esconde is the one flag raised.
    if (locacao) {
        a.Esconde = true;
        return a;
    }
    a.Direcao = escolhido;
    a.Fecha = !escolhido && pesquisarAoMostrar && !abaReceber;
    a.AbaReceber = abaReceber;
    return a;
}

SalesScreens::TBrowserRequest Pesquisa(bool estadia, bool locacao)
{
    SalesScreens::TBrowserRequest r;
    r.ModeText = estadia || locacao ? QStringLiteral("SONFE") : QString();
    r.FromDocumentScreen = true;
    r.TickAllKinds = true;
    r.Modal = !locacao;
    return r;
}

SalesScreens::TConsoleRequest Console(bool pagar, const QString& nfEntrada, const QString& nf, const QString& cliente)
{
    SalesScreens::TConsoleRequest r;
    r.DocumentMode = true;
    r.NumberFilter = pagar ? nfEntrada : nf;
    // The customer narrows receivables only. Text that is not a number becomes 0 through toInt.
    if (!pagar && !cliente.isEmpty()) r.CustomerCode = cliente.toInt();
    return r;
}

TValoresInicio TValoresInicio::FromRows(const TDataSet* empresa, const SalesScreens::TCheckinStay& stay)
{
    TValoresInicio v;
    v.Consumidor = CampoTexto(empresa, "EMPRESA_COD_CONSUMIDOR");
    v.CheckIn = stay.Active;
    v.CheckInCliente = stay.Customer;
    v.Hospedes = stay.Guests;
    v.Hotel = SaleBusiness::FatosDoRamo(CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE")).NotesGuests;
    return v;
}

// A guard that fails leaves its member as constructed, so a missing customer or date puts no value
// in the change.
SaleDocumentHeader::THeaderChange CamposInicio(TInicio step, const TValoresInicio& v)
{
    SaleDocumentHeader::THeaderChange c;
    switch (step) {
    case TInicio::Consumidor:
        if (!v.Consumidor.isEmpty()) c.CodCliente = v.Consumidor.toInt();
        break;
    case TInicio::Datas:
        // DataVenda decides for both dates: an entry date without a sale date is not written.
        if (v.DataVenda > 0) {
            c.DtVenda = rtl::DateTimeToQDateTime(v.DataVenda);
            c.NotaDtEntrada = rtl::DateTimeToQDateTime(v.DataEntrada);
        }
        break;
    case TInicio::Reserva:
        if (!v.Reserva) break;
        if (v.ReservaCliente > 0) c.CodCliente = v.ReservaCliente;
        // Written even when empty, unlike the guarded values around it.
        c.Observacao = v.ReservaObservacao;
        if (v.ReservaData.isValid()) c.DtReserva = v.ReservaData;
        if (v.ReservaUsuario > 0) c.UsuarioReserva = v.ReservaUsuario;
        break;
    case TInicio::CheckInCliente:
        if (!v.CheckIn) break;
        if (v.CheckInCliente > 0) c.CodCliente = v.CheckInCliente;
        if (v.Hotel) c.Observacao = v.Hospedes;
        break;
    default: break;
    }
    return c;
}

} // namespace CadVendaComandos
