#include "sales/CadVendaEstadoRules.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleBusinessFacts.h"

#include <cmath>

namespace CadVendaEstado {

namespace {

namespace R = CadVendaRules;

void Fiscais(TBotoes& b, bool on, bool nfse)
{
    for (TBotao x : {TBotao::Nfe, TBotao::Nfce, TBotao::Cte, TBotao::Mdfe}) b.emplace_back(x, on);
    if (nfse) b.emplace_back(TBotao::Nfse, on);
}

} // namespace

TBotoes EmEdicao()
{
    TBotoes b{{TBotao::Novo, false},    {TBotao::Alterar, false},  {TBotao::Salvar, true},   {TBotao::Funrural, true},
              {TBotao::Excluir, false}, {TBotao::ImpCupom, false}, {TBotao::Cancelar, true}, {TBotao::Ressomar, true}};
    Fiscais(b, false, true);
    return b;
}

TBotoes Cancelado(bool incluir, const QString& boOrcamento, const QString& ramo)
{
    TBotoes b{{TBotao::Salvar, false}, {TBotao::Funrural, false}, {TBotao::Cancelar, false}, {TBotao::Ressomar, false}};
    if (incluir) b.emplace_back(TBotao::Novo, true);
    if (boOrcamento == QLatin1String("N") || SaleBusiness::FatosDoRamo(ramo).OpenOffersFiscal) Fiscais(b, true, true);
    return b;
}

TBotoes NovoFalhou(bool incluir)
{
    return {{TBotao::Novo, incluir}, {TBotao::Salvar, false}, {TBotao::Cancelar, false}};
}

TBotoes AposCancelar(bool vazio, bool alterar)
{
    if (!vazio) return {{TBotao::Alterar, alterar}};
    TBotoes b{{TBotao::Alterar, false}};
    Fiscais(b, false, true);
    return b;
}

QString FormatoData(bool saida) { return saida ? QStringLiteral("DD/MM/YY HH:MM") : QStringLiteral("DD/MM/YY"); }

TCabecalho TCabecalho::FromRow(const TDataSet& row)
{
    const TDataSet* h = &row;
    TCabecalho c;
    c.Vazio = !row.Active() || (row.IsEmpty() && !CadVendaCabecalhoEscrita::Editando(row));
    c.EntradaSaida = CampoTexto(h, "ENTRADA_SAIDA");
    c.BoOrcamento = CampoTexto(h, "BO_ORCAMENTO");
    c.Status = CampoTexto(h, "STATUS");
    c.StatusNota = CampoTexto(h, "STATUS_NOTA");
    c.TipoNota = CampoTexto(h, "TIPO_NOTA");
    c.Excluido = CampoTexto(h, "EXCLUIDO");
    c.Cupom = CampoTexto(h, "CUPOM");
    c.NfEmissor = CampoTexto(h, "NF_EMISSOR");
    c.Chave = CampoTexto(h, "CHAVE");
    c.NfeTransmitida = CampoTexto(h, "NFE_TRANSMITIDA");
    c.Cfop = CampoTexto(h, "COD_CFOP");
    c.Modelo = CampoTexto(h, "NOTA_MODELO");
    c.Cliente = CampoTexto(h, "COD_CLIENTE");
    c.NotaTotHosp = CampoTexto(h, "NOTA_TOT_HOSP");
    c.TotalJuros = CampoNumero(h, "TOTAL_JUROS");
    return c;
}

bool TCabecalho::Saida() const { return EntradaSaida != R::Valor::Entrada; }

TTela TTela::FromRows(const TDataSet* empresa, const TDataSet* usuario)
{
    TTela t;
    t.Ramo = CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE");
    t.ExcluirVenda = CampoTexto(usuario, "EXCLUIR_VENDA") == QLatin1String("S");
    t.AlterarVenda = CampoTexto(usuario, "ALTERAR_VENDA") == QLatin1String("S");
    return t;
}

TComandos Comandos(TEstadoCab estado, const TCabecalho& c, const TTela& t)
{
    TComandos k;
    k.Editando = estado == TEstadoCab::Edita || estado == TEstadoCab::Insere;
    k.Navegando = estado == TEstadoCab::Navega;
    k.OrdemLinhas = k.Navegando;
    k.NotasLancar =
        estado == TEstadoCab::Insere && (c.EntradaSaida == R::Valor::Entrada || t.ModoCompra) && t.ConfereEntrada;
    if (k.Editando) {
        k.Seletores = true;
        // Group and department wait for their lookups.
        k.Disponivel[1] = t.Grupos;
        k.Disponivel[3] = t.Departamentos;
        k.Botoes.emplace_back(TBotao::Duplicar, false);
    } else if (k.Navegando) {
        k.Seletores = false;
        for (bool& d : k.Disponivel) d = false;
        if (!c.Cliente.isEmpty()) {
            k.Botoes.emplace_back(TBotao::Duplicar, true);
            k.DuplicarTexto = t.ModoCompra ? QStringLiteral("Devolver") : QStringLiteral("Duplicar");
            k.Botoes.emplace_back(TBotao::Excluir, t.ExcluirVenda && !t.OcultaValores && !c.Excluida());
            k.Botoes.emplace_back(TBotao::ImpVenda, !t.OcultaValores);
            Fiscais(k.Botoes, !c.Aberto() || SaleBusiness::FatosDoRamo(t.Ramo).OpenOffersFiscal, true);
        } else {
            for (TBotao b : {TBotao::Excluir, TBotao::ImpCupom, TBotao::ImpVenda}) k.Botoes.emplace_back(b, false);
            Fiscais(k.Botoes, false, true);
        }
    }
    k.Edicao = k.Editando;
    // Including and altering columns wait for the column calculator.
    k.ColunasCalculadas = k.Editando && t.Trelicas;
    k.ComLinhas = k.Editando && t.Linhas;
    // The line form's commands wait for the line form.
    k.Incluir = k.Editando && t.FormLinha;
    k.AlterarItem = k.ComLinhas && t.FormLinha;
    return k;
}

void LeMostrar(TMostrar& m, TDatabase& db, const QString& cfop, const QVariant& cliente, const QString& cnpjEmpresa)
{
    m.Financeiro = [&db, cfop] { return CadVendaLeituras::CfopFinanceiro(db, cfop, true); };
    m.ClienteProprio = [&db, cliente, cnpjEmpresa] {
        return CadVendaLeituras::CnpjCliente(db, cliente) == cnpjEmpresa;
    };
}

bool Resumo(const TMostrar& m, const TCabecalho& c, const TTela& t)
{
    return !m.Carregando && !c.Vazio && SaleBusiness::FatosDoRamo(t.Ramo).ShowsStay && m.Estado != TEstadoCab::Insere &&
           (c.NotaTotHosp.isEmpty() || c.NotaTotHosp == QLatin1String("0"));
}

TMostrado Mostrado(const TMostrar& m, const TCabecalho& c, const TTela& t, bool comissaoIndicacao)
{
    TMostrado s;
    s.Saida = c.Saida();
    s.Comissao = s.Saida && comissaoIndicacao;
    if (c.TotalJuros > 0) {
        s.Restante = QStringLiteral("Vlr. Juros");
        s.CampoRestante = QStringLiteral("TOTAL_JUROS");
    }
    if (c.Vazio) {
        for (TBotao b : {TBotao::Alterar, TBotao::ImpCupom, TBotao::Excluir}) s.Botoes.emplace_back(b, false);
        return s;
    }
    if (m.Carregando) return s;
    const bool browse = m.Estado == TEstadoCab::Navega;
    const bool incoming = !s.Saida;
    TBotoes& b = s.Botoes;
    if (((!c.NfEmissor.isEmpty() && m.NfeNumeroMostrado != c.Chave) || c.Status == R::Valor::Cancelado) && browse) {
        if (c.NfeTransmitida != QLatin1String("S")) {
            b.emplace_back(TBotao::Nfse, false);
            if (incoming) Fiscais(b, true, false);
        }
    } else if (c.Chave.isEmpty()) {
        s.NfeZerada = true;
    }
    if (browse) {
        s.Entrada = TEntrada::Desabilita;
        b.emplace_back(TBotao::ImpVenda, !t.OcultaValores);
        s.AlterarVencValores = true;
        if (c.BoOrcamento == QLatin1String("N") && R::CfopHasDigits(c.Cfop)) {
            const QString financeiro = m.Financeiro ? m.Financeiro() : QString();
            if (incoming && t.ModoCompra) {
                s.ChaveHabilitada = R::ModelHasAccessKey(c.Modelo.left(2));
                s.AbaReceber = financeiro != QLatin1String("N");
                s.AbaPagamento = false;
            } else if (financeiro == QLatin1String("N")) {
                s.AbaReceber = s.AbaPagamento = false;
            }
        }
        b.emplace_back(TBotao::Novo, true);
        b.emplace_back(TBotao::Excluir, t.ExcluirVenda && !c.Excluida());
        b.emplace_back(TBotao::Alterar, t.AlterarVenda);
        b.emplace_back(TBotao::ImpCupom, true);
    } else {
        for (TBotao x : {TBotao::Alterar, TBotao::Excluir, TBotao::ImpCupom, TBotao::ImpVenda})
            b.emplace_back(x, false);
        Fiscais(b, false, true);
        s.Entrada = TEntrada::Habilita;
    }
    // The notice panel.
    if (c.TipoNota == R::Valor::Devolucao) {
        s.Aviso = QStringLiteral("NF DEVOLUÇÃO");
        Fiscais(b, true, false);
    }
    if (c.Status == R::Valor::Cancelado || c.Excluida()) {
        s.AvisoVisivel = true;
        s.Aviso = c.Cupom.isEmpty() ? QStringLiteral("NF CANCELADA") : QStringLiteral("CUPOM CANCELADO");
        s.NfeTitulo = QStringLiteral("Esta é a NF-e nº:");
    }
    if (c.Status == QLatin1String("DEVOLVIDA")) {
        s.AvisoVisivel = true;
        s.Aviso = QStringLiteral("NF DEVOLVIDA");
        s.NfeOculta = true;
        Fiscais(b, !incoming || (m.ClienteProprio && m.ClienteProprio()), false);
    }
    return s;
}

CadVendaLeituras::TEmitidas Emitidas(const TCabecalho& c, const QString& cte, const QString& mdfe,
                                     const std::function<CadVendaLeituras::TEmitidas()>& modelos)
{
    CadVendaLeituras::TEmitidas e;
    if (!c.Vazio && (c.StatusNota == R::Valor::Emitida || c.Status == QLatin1String("CANCELADA")) && modelos)
        e = modelos();
    e.Cte = Emitido(cte);
    e.Mdfe = Emitido(mdfe);
    return e;
}

bool LimpaPendentes(bool saida, const QString& boOrcamento, bool abertoBaixaEstoque, bool semEstoque)
{
    return saida && (boOrcamento == QLatin1String("N") || abertoBaixaEstoque) && semEstoque;
}

TEdicaoIn TEdicaoIn::FromRow(const TDataSet& header, const TDataSet* empresa)
{
    const TDataSet* h = &header;
    TEdicaoIn in;
    in.AbertoBaixaEstoque =
        CadVendaDatasRules::FatosDoRamo(CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE")).OpenTakesStock;
    in.SemEstoque = CampoTexto(empresa, "EMPRESA_SEMESTOQUE") == QLatin1String("S");
    in.EntradaSaida = CampoTexto(h, "ENTRADA_SAIDA");
    in.BoOrcamento = CampoTexto(h, "BO_ORCAMENTO");
    in.BoLocacao = CampoTexto(h, "BO_LOCACAO");
    in.Nf = CampoTexto(h, "NF");
    in.TotalDesconto = CampoNumero(h, "TOTAL_DESCONTO");
    in.TotalLiquido = CampoMoeda(h, "TOTAL_LIQUIDO");
    in.TotRecParcial = CampoMoeda(h, "NOTA_TOT_REC_PARCIAL");
    return in;
}

TEdicao Edicao(const TEdicaoIn& in)
{
    TEdicao e;
    e.LimpaPendentes =
        LimpaPendentes(in.EntradaSaida == R::Valor::Saida, in.BoOrcamento, in.AbertoBaixaEstoque, in.SemEstoque);
    e.TipoAoEditar = in.BoOrcamento;
    e.EraOrcamento = in.BoOrcamento == QLatin1String("S");
    if (in.BoLocacao == QLatin1String("S")) e.NfLocacao = in.Nf;
    e.DescontoValorProduto = in.TotalDesconto == 0;
    e.Restante = in.TotalLiquido - in.TotRecParcial;
    return e;
}

TDirecaoIn TDirecaoIn::FromRow(const TDataSet& header, const TDataSet* empresa)
{
    const TDataSet* h = &header;
    TDirecaoIn in;
    in.Ramo = CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE");
    in.Cfop = CampoTexto(h, "COD_CFOP");
    in.Devolucao = CampoTexto(h, "DEVOLUCAO");
    in.BoOrcamento = CampoTexto(h, "BO_ORCAMENTO");
    in.Nf = CampoTexto(h, "NF");
    in.NrOrcamento = CampoTexto(h, "NR_ORCAMENTO");
    in.GerarSped = CampoTexto(h, "NOTA_GERAR_SPED");
    in.Modelo = CampoTexto(h, "NOTA_MODELO");
    in.SitDocumento = CampoTexto(h, "NOTA_SIT_DOCUMENTO");
    if (TField* date = header.FindField(QStringLiteral("DT_VENDA")); date && !date->IsNull())
        in.DtVenda = date->AsDateTime();
    in.Navegando = !CadVendaCabecalhoEscrita::Editando(header);
    in.Inserindo = CadVendaCabecalhoEscrita::Novo(header);
    return in;
}

TDirecao Direcao(const TDirecaoIn& in)
{
    TDirecao d;
    const bool exitDigit = CadVendaFiscal::CfopDeSaida(in.Cfop.trimmed());
    const bool laundry = SaleBusiness::FatosDoRamo(in.Ramo).NotesEssence;
    d.Compra = !exitDigit && in.ModoCompra && in.Devolucao != QLatin1String("S");
    if (d.Compra) {
        if (laundry) d.Fatura = false;
        d.Titulo = R::Valor::Entrada;
        d.Receber = QStringLiteral("Pagar");
        d.CampoData = QStringLiteral("NOTA_DT_ENTRADA");
        d.CampoDias = QStringLiteral("NOTA_DIAS_ENTRADA");
    } else {
        d.Fatura = true;
        d.CampoFatura = laundry ? QStringLiteral("COM_ESSENCIA") : QStringLiteral("BO_LOCACAO");
        d.TextoFatura = laundry ? QStringLiteral("Com essência") : QStringLiteral("Fatura de Locação");
        d.Titulo = R::Valor::Saida;
        d.Receber = QStringLiteral("Receber");
        d.CampoData = QStringLiteral("VALIDADE_ORC");
        d.CampoDias = QStringLiteral("VENDA_VALIDADE_ORC_DIAS");
        const bool open = in.BoOrcamento == QLatin1String("S");
        d.Sequencia = !in.Navegando && !open && in.Nf.isEmpty();
        d.Orcamento = !in.Navegando && open && in.NrOrcamento.isEmpty();
    }
    d.Cabecalho = SaleDocumentHeader::Direction(
        {.Purchase = d.Compra,
         .Browsing = in.Navegando,
         .Inserting = in.Inserindo,
         .DtVenda = in.DtVenda ? std::optional<QDateTime>(rtl::DateTimeToQDateTime(*in.DtVenda)) : std::nullopt,
         .GerarSped = in.GerarSped,
         .Modelo = in.Modelo,
         .SitDocumento = in.SitDocumento});
    if (R::CfopHasDigits(in.Cfop)) {
        const QString financeiro = in.Financeiro ? in.Financeiro() : QString();
        if (!financeiro.isEmpty() && financeiro != QLatin1String("S")) {
            d.AbaReceber = d.AbaPagamento = false;
            d.SemCobranca = true;
        } else if (financeiro == QLatin1String("S")) {
            // A rental in stay mode is paid by its payment forms (the purchase layout keeps the instalments).
            const bool reverse = SaleBusiness::FatosDoRamo(in.Ramo, in.Estadia).PaidByForms && !d.Compra;
            d.AbaReceber = !reverse;
            d.AbaPagamento = reverse;
        }
    }
    return d;
}

bool Emitido(const QString& status) { return status == R::Valor::Emitida || status == QLatin1String("CANCELADA"); }

THabilita Habilita(const THabilitaIn& in)
{
    THabilita h;
    h.Chave = CadVendaRules::ModelHasAccessKey(in.Modelo);
    h.LimpaBoletoEntrada = in.NrParcelas < -2;
    h.Departamento = !in.AlterandoSalvo;
    h.Funcionario = !in.Entrada && in.Comissao;
    h.Estadia = SaleBusiness::FatosDoRamo(in.Ramo).ShowsStay;
    h.Modalidade = !h.Estadia;
    return h;
}

} // namespace CadVendaEstado
