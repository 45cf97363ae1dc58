#include "sales/CadVendaEstadoRules.h"

#include "sales/CadVendaCampos.h"
#include "sales/CadVendaRules.h"

namespace CadVendaEstado {

namespace {

namespace R = CadVendaRules;

void Fiscais(TBotoes& b, bool on, bool nfse)
{
    for (TBotao x : {TBotao::Nfe, TBotao::Nfce, TBotao::Cte, TBotao::Mdfe}) b.emplace_back(x, on);
    if (nfse) b.emplace_back(TBotao::Nfse, on);
}

} // namespace

TCabecalho TCabecalho::FromRow(const TDataSet& row)
{
    const TDataSet* h = &row;
    TCabecalho c;
    c.Vazio = !row.Active() || (row.IsEmpty() && row.State() == dsBrowse);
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
            Fiscais(k.Botoes, !c.Aberto() || t.Ramo == QStringLiteral("CAÇAMBAS"), true);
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

bool Resumo(const TMostrar& m, const TCabecalho& c, const TTela& t)
{
    return !m.Carregando && !c.Vazio && t.Ramo == QLatin1String("HOTEL") && m.Estado != TEstadoCab::Insere &&
           (c.NotaTotHosp.isEmpty() || c.NotaTotHosp == QLatin1String("0"));
}

TMostrado Mostrado(const TMostrar& m, const TCabecalho& c, const TTela& t, bool comissaoIndicacao)
{
    TMostrado s;
    s.Saida = c.Saida();
    s.FormatoData = s.Saida ? QStringLiteral("DD/MM/YY HH:MM") : QStringLiteral("DD/MM/YY");
    s.Comissao = s.Saida && comissaoIndicacao;
    s.Juros = c.TotalJuros > 0;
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
        s.AvisoAltura = 56;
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

bool Emitido(const QString& status) { return status == R::Valor::Emitida || status == QLatin1String("CANCELADA"); }

} // namespace CadVendaEstado
