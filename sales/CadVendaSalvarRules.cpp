#include "sales/CadVendaSalvarRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "core/principalServicesU.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaMoneyRows.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleBusinessFacts.h"

namespace CadVendaSalvar {

namespace {

namespace R = CadVendaRules;

const QString kSemCobranca = QStringLiteral("NÃO GERAR COBRANÇA");
const QString kCreditoCliente = QStringLiteral("CRÉDITO CLIENTE");

TDecisao Age() { return {true, false, std::nullopt, {}, 0, {}}; }
TDecisao Nada() { return {}; }
TDecisao Recusa(const QString& texto, TFoco foco, TAba aba = TAba::Nenhuma)
{
    TDecisao d;
    d.Recusa = TRecusa{texto, aba, foco};
    return d;
}
TDecisao SemForma(bool abaAntes)
{
    TDecisao d = Recusa(QStringLiteral("Favor escolher uma forma de pagamento!"), TFoco::FormaPagamento, TAba::Receber);
    d.Recusa->AbaAntes = abaAntes;
    return d;
}

} // namespace

TEntrada TEntrada::FromRow(const TDataSet& header, const TDataSet* empresa, const TDataSet* lista,
                           const TDataSet* parcelas, const TDataSet* pagar)
{
    const TDataSet* h = &header;
    TEntrada in;
    in.Ramo = CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE");
    in.ExigePlaca = CampoTexto(empresa, "EXIGIRPLACA") == QLatin1String("S");
    in.EntradaSaida = CampoTexto(h, "ENTRADA_SAIDA");
    in.Cfop = CampoTexto(h, "COD_CFOP");
    in.Liquido = CampoNumero(h, "TOTAL_LIQUIDO");
    in.Restante = CampoNumero(h, "NOTA_TOT_RESTANTE");
    in.Orcamento = CampoTexto(h, "BO_ORCAMENTO");
    in.FormaPagamento = CampoTexto(h, "FORMA_PAGAMENTO");
    in.Placa = CampoTexto(h, "PLACA");
    in.Km = CampoTexto(h, "KM");
    in.Cliente = CampoTexto(h, "COD_CLIENTE");
    in.Departamento = CampoTexto(h, "COD_DEPARTAMENTO");
    in.DepartamentoCodigo = CampoNumero(h, "COD_DEPARTAMENTO");
    in.GerarSped = CampoTexto(h, "NOTA_GERAR_SPED");
    in.Modelo = CampoTexto(h, "NOTA_MODELO");
    in.Chave = CampoTexto(h, "NOTA_CHAVE_NFE");
    in.DespesasNota = CadVendaMoneyRows::HasNoteExpenses(h);
    in.ListaCliente = lista && lista->Active() && !lista->IsEmpty();
    in.ClienteMarcado = in.ListaCliente ? CampoTexto(lista, "CLI_CLI_SN") : QString();
    in.ParcelasAtivas = parcelas && parcelas->Active();
    in.Parcelas = in.ParcelasAtivas && !parcelas->IsEmpty();
    in.Pagar = pagar && pagar->Active() && !pagar->IsEmpty();
    return in;
}

bool Fecha(const TEntrada& in)
{
    return in.Orcamento == QLatin1String("N") || SaleBusiness::FatosDoRamo(in.Ramo).OpenTakesStock;
}

namespace {
bool Passos(std::span<const TPasso> passos, const TPercurso& p)
{
    for (const TPasso passo : passos) {
        const TDecisao d = p.Decide(passo);
        if (d.Recusa) {
            p.Recusa(*d.Recusa);
            return false;
        }
        if (d.Para) {
            p.Para();
            return false;
        }
        if (d.Age) p.Age(passo, d);
    }
    return true;
}
} // namespace

bool Percorre(const TPercurso& p)
{
    if (!Passos(PassosDa::Inicio, p)) return false;
    p.Antes(TFase::Marca);
    if (!Passos(PassosDa::Marca, p)) return false;
    p.Antes(TFase::Verificacoes);
    if (!Passos(PassosDa::Verificacoes, p)) return false;
    const TFase last = p.Fecha() ? TFase::Fechamento : TFase::Orcamento;
    p.Antes(last);
    return Passos(last == TFase::Fechamento ? std::span<const TPasso>(PassosDa::Fechamento)
                                            : std::span<const TPasso>(PassosDa::Orcamento),
                  p);
}

TDecisao Decide(TPasso passo, const TEntrada& in)
{
    const bool saida = CadVendaFiscal::CfopDeSaida(in.Cfop);
    const bool fechado = in.Orcamento == QLatin1String("N");
    const bool aberto = in.Orcamento == QLatin1String("S");
    const bool semCobranca = in.FormaPagamento == kSemCobranca || in.FormaPagamento == kCreditoCliente;
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(in.Ramo);
    switch (passo) {
    case TPasso::LimpaPagamento: {
        if (fatos.ChecksOut || !in.Editando || in.Inserindo || rtl::Currency(in.Liquido) == in.TotalBase) return Nada();
        TDecisao d = Age();
        d.Campos.FormaPagamento.emplace();
        d.Campos.FormapgtoCodigo.emplace();
        return d;
    }
    case TPasso::MarcaCliente:
        return in.ListaCliente && in.EntradaSaida == R::Valor::Saida && in.ClienteMarcado != QLatin1String("S")
                   ? Age()
                   : Nada();
    case TPasso::CompraZerada:
        if (in.EntradaSaida == R::Valor::Entrada && in.Liquido <= 0)
            return Recusa(QStringLiteral("Não é possível salvar uma compra com valor igual a zero(0,00)!"),
                          TFoco::Nenhum);
        return Nada();
    case TPasso::Direcao: {
        // Written only when it changes: the direction's handlers lay the screen out again.
        TDecisao d;
        d.Valor = saida ? R::Valor::Saida : R::Valor::Entrada;
        d.Age = in.EntradaSaida != d.Valor;
        d.Campos.EntradaSaida = d.Valor;
        return d;
    }
    case TPasso::NumeroDuplicado: {
        TDecisao d;
        d.Para = !saida && in.NumeroDuplicado;
        return d;
    }
    case TPasso::SemCobranca: {
        if ((in.Restante > 0 || !fechado || in.FormaPagamento == kSemCobranca) && !in.SoUmaOperacao) return Nada();
        TDecisao d = Age();
        d.Campos.FormaPagamento = kSemCobranca;
        return d;
    }
    case TPasso::Placa:
        if (!in.ExigePlaca || !SaleBusiness::FatosDoRamo(in.Ramo).RepairsVehicles || !saida) return Nada();
        if (in.Placa.isEmpty()) return Recusa(QStringLiteral("Favor informar a placa!"), TFoco::Placa, TAba::Veiculo);
        if (in.Km.isEmpty()) return Recusa(QStringLiteral("Favor informar a kilometragem!"), TFoco::Km, TAba::Veiculo);
        return Nada();
    case TPasso::Numero:
        return saida && in.Numero.trimmed().isEmpty()
                   ? Recusa(QStringLiteral("Favor informar o nº da venda!"), TFoco::Numero)
                   : Nada();
    case TPasso::Credito: {
        TDecisao d;
        d.Age = !in.FiscalCompra && !saida && rtl::Currency(in.Liquido) > in.TotalBase &&
                in.FormaPagamento == kCreditoCliente && !in.Cliente.isEmpty();
        if (d.Age) d.Credito = (rtl::Currency(in.Liquido) - in.TotalBase).ToDouble();
        return d;
    }
    case TPasso::NumeroVenda: return fechado && (in.Inserindo || in.Orcamento != in.TipoAoEditar) ? Age() : Nada();
    case TPasso::NumeroOrcamento: return !fechado && (in.Inserindo || in.Orcamento != in.TipoAoEditar) ? Age() : Nada();
    case TPasso::Reinicia: return Age();
    case TPasso::Cliente:
        if (in.CheckIn || !in.ClienteDigitado.trimmed().isEmpty()) return Nada();
        return Recusa(in.ModoCompra ? QStringLiteral("Favor escolher um fornecedor!")
                                    : QStringLiteral("Favor escolher um cliente!"),
                      TFoco::Cliente);
    case TPasso::Departamento:
        return !in.Departamento.isEmpty() && in.DepartamentoCodigo < 0
                   ? Recusa(QStringLiteral("Favor escolher um departamento!"), TFoco::Departamento)
                   : Nada();
    case TPasso::Alterada: return in.AlterandoSalvo && in.ParcelasAtivas ? Age() : Nada();
    case TPasso::Rateio: return in.DespesasNota && fechado ? Age() : Nada();
    case TPasso::Cfop:
        return R::CfopHasDigits(in.Cfop) ? Nada() : Recusa(QStringLiteral("Favor informar um CFOP!"), TFoco::Cfop);
    case TPasso::DepartamentoFecha:
        return in.Departamento.isEmpty() ? Recusa(QStringLiteral("Favor informar o departamento!"), TFoco::Departamento)
                                         : Nada();
    case TPasso::Chave:
        if (in.GerarSped == QLatin1String("S") && in.FiscalCompra && in.Modelo.startsWith(QLatin1String("55")) &&
            !FuncoesU::IsValidAccessKey(FuncoesU::OnlyDigits(in.Chave)))
            return Recusa(QStringLiteral("Favor informar a chave correta ao gerar SPED!"), TFoco::Chave);
        return Nada();
    case TPasso::VendaRapida: return Age();
    case TPasso::Pagamento:
        if (in.EntradaSaida == R::Valor::Saida) {
            const bool dada = in.Parcelas && (in.SomaConfere || !in.PlanoVisivel) &&
                              (!in.FormaPagamento.isEmpty() || fatos.InstalmentsNeedNoForm);
            if (!dada && in.AbasPagamento && !semCobranca && (!aberto || in.Parcelas) && !in.Estadia)
                return SemForma(true);
        } else if (!in.Pagar && !semCobranca && !aberto) {
            return SemForma(true);
        }
        return Nada();
    case TPasso::PagamentoOrcamento:
        if (saida && in.Parcelas && !in.Estadia && aberto && in.AbasPagamento && !semCobranca &&
            ((in.PlanoVisivel && !in.SomaConfere) || (in.FormaPagamento.isEmpty() && !fatos.InstalmentsNeedNoForm)))
            return SemForma(false);
        return Nada();
    }
    return Nada();
}

TAlterada Alterada(rtl::Currency totalBase, double liquido, double devolvido, bool recebidaIgual, int linhas,
                   bool parcelas)
{
    // Compared as the totals are shown, so that a difference below the cent counts as none.
    const QString antes = rtl::FloatToStr(totalBase.ToDouble());
    const QString agora = rtl::FloatToStr(liquido + devolvido);
    if (antes != agora) return TAlterada::BaixasPendentes;
    return recebidaIgual && linhas == 1 && parcelas ? TAlterada::RepostaParcelas : TAlterada::Nada;
}

TCampoNumero CampoNumero(bool entrada, bool aberto, int anterior)
{
    TCampoNumero n;
    if (entrada) {
        n.Antes.Nf.emplace();
        n.Campo = QStringLiteral("NF_ENTRADA");
        return n;
    }
    n.Antes.NfEntrada.emplace();
    n.Campo = aberto ? QStringLiteral("NR_ORCAMENTO") : QStringLiteral("NF");
    if (aberto) {
        n.Depois.Nf.emplace();
        n.Depois.Temp.emplace();
    }
    // A number the document held before comes back.
    if (anterior > 0) n.Depois.Nf = anterior;
    return n;
}

QString TextoAguarde(bool saida)
{
    return saida ? QStringLiteral("Salvando Venda!") : QStringLiteral("Salvando Compra!");
}

TDepois TDepois::FromRow(const TDataSet& header, const TDataSet* empresa, const TDataSet* usuario)
{
    const TDataSet* h = &header;
    TDepois in;
    in.Ramo = CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE");
    in.IncluirVenda = CampoTexto(usuario, "INCLUIR_VENDA") == QLatin1String("S");
    in.Saida = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    in.Aberto = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
    in.Devolucao = CampoTexto(h, "DEVOLUCAO") == QLatin1String("S");
    in.SemNfe = !CampoTexto(h, "NOTA_SONFE").isEmpty();
    in.NfsePendente =
        CampoTexto(h, "NFSE_TRANSMITIDA").isEmpty() || CampoTexto(h, "NFSE_CANCELADA") == QLatin1String("SIM");
    return in;
}

TPlanoDepois Depois(const TDepois& in)
{
    TPlanoDepois p;
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(in.Ramo);
    const bool hotel = fatos.ChecksOut;
    if ((!fatos.ClosedSaveUntold || in.Aberto) && !in.Reserva && !in.CheckIn && !in.EmissaoFiscal)
        p.Sucesso = R::SaveSuccessText(in.Aberto, in.Saida, in.Ramo);
    if (!in.Saida && !fatos.KeptByOwnScreens && in.IncluirVenda && !in.Devolucao) {
        p.Seguinte = TSeguinte::NovaCompra;
        return p;
    }
    if (in.Reserva || in.CheckIn) {
        p.Seguinte = TSeguinte::EncerraModo;
        return p;
    }
    const bool locacao = fatos.SaveClosesRental && !in.ModoCompra && !in.Estadia && !in.SemNfe;
    if ((hotel && !in.Aberto) || locacao) {
        p.Seguinte = TSeguinte::Fecha;
        p.PerguntaImprimir = hotel ? QStringLiteral("Deseja imprimir o checkout agora?")
                                   : QStringLiteral("Deseja imprimir o fechamento agora?");
        p.PerguntaNfse = in.NfseOferecida && in.NfsePendente;
        return p;
    }
    if (hotel && in.Aberto) p.PerguntaImprimir = QStringLiteral("Deseja imprimir o check-in agora?");
    return p;
}

TFalha Falha(const QString& causa, bool estoque, QStringList textos, const QString& motivo)
{
    TFalha f;
    f.Arquivo = (estoque ? QStringLiteral("ESTOQUE - ") : QStringLiteral("TcadVendaF - ")) + causa.toUpper();
    if (textos.isEmpty()) textos << causa;
    if (!motivo.isEmpty() && !textos.last().contains(motivo)) textos.last() += QLatin1Char('\n') + motivo;
    f.Mensagens = textos;
    return f;
}

TFalha Falha(const SaleDocumentSave::TResult& saved)
{
    try {
        std::rethrow_exception(saved.Failure);
    } catch (const std::exception& e) {
        return Falha(QString::fromUtf8(e.what()), saved.StockFailure, ShownErrorTexts(e), DatabaseCause(e));
    }
}

} // namespace CadVendaSalvar
