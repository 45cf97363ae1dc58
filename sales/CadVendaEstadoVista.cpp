/*
 * Puts the results of the CadVendaEstado, save, alteration and header-figure rules onto the
 * widgets held in ui_. In those results an empty optional or an empty string leaves its widget as
 * it was, while most plain flags are written either way. Buttons are found by the number of their
 * TBotao value, so ui_.Botoes has to follow that enum's order. Several methods write the enabled
 * state of the same buttons and the last call wins, so Disponibilidade has to come after Botoes,
 * Comandos and Mostrado for its switching off to hold.
 */
#include "sales/CadVendaEstadoVista.h"

#include "core/principalU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaTela.h"
#include "sales/SalesScreens.h"

#include <initializer_list>

namespace {

namespace E = CadVendaEstado;
namespace L = CadVendaLeituras;

// Shared by Emitidas and Pendentes, so a new document's buttons look like those of a shown one
// with nothing issued.
constexpr TColor kFiscalPending = TColor(16757606); // not issued
constexpr TColor kFiscalIssued = TColor(16449335);
constexpr TColor kPickerOn = TColor(65535);
constexpr TColor kPickerOff = TColor(16442840);

} // namespace

void TCadVendaEstadoVista::Botoes(const E::TBotoes& botoes)
{
    // Buttons missing from the list keep their state. Applying the pairs in order is what lets a
    // later one win: Salvar true followed by Salvar false leaves it off.
    for (const auto& [b, on] : botoes) Botao(b)->SetEnabled(on);
}

void TCadVendaEstadoVista::Linhas(const E::TComandos& k)
{
    ui_.OrdemLinhas->SetVisible(k.OrdemLinhas);
    ui_.NotasLancar->SetEnabled(k.NotasLancar);
}

void TCadVendaEstadoVista::Comandos(const E::TComandos& k)
{
    // Without a value in Seletores the loop never runs and the pickers stay as they are. The value
    // chooses only the colour; enabling follows Disponivel, so Seletores false with Disponivel[2]
    // true gives an enabled third picker in the off colour.
    for (int i = 0; i < 4 && k.Seletores; ++i) {
        ui_.Seletores[i]->SetEnabled(k.Disponivel[i]);
        ui_.Seletores[i]->SetColor(*k.Seletores ? kPickerOn : kPickerOff);
        ui_.RotulosSeletores[i]->SetEnabled(k.Disponivel[i]);
    }
    Botoes(k.Botoes);
    if (!k.DuplicarTexto.isEmpty()) Botao(E::TBotao::Duplicar)->SetCaption(k.DuplicarTexto);
    // Excluding a column needs only the edit, while including and altering follow
    // ColunasCalculadas. With Edicao true and ColunasCalculadas false, only the third entry is on.
    for (TMenuItem* m : ui_.Colunas) m->SetEnabled(m == ui_.Colunas[2] ? k.Edicao : k.ColunasCalculadas);
    for (TButton* b : {ui_.LancarColunas, ui_.GerarParcelas, ui_.Faturar}) b->SetEnabled(k.Edicao);
    for (TButton* b : {ui_.ExcluirItem, ui_.DevolvCodigo, ui_.DevolvSelecion}) b->SetEnabled(k.ComLinhas);
    ui_.IncluirItem->SetEnabled(k.Incluir);
    ui_.AlterarItem->SetEnabled(k.AlterarItem);
}

void TCadVendaEstadoVista::Mostrado(const E::TMostrado& s)
{
    Botoes(s.Botoes);
    // Goes one way: the flag never switches the button on. Edicao does that, for a document with
    // instalments.
    if (s.AlterarVencValores) ui_.AlterarVencValores->SetEnabled(false);
    if (s.ChaveHabilitada) ui_.Chave->SetEnabled(*s.ChaveHabilitada);
    if (s.AbaReceber) ui_.AbaReceber->SetTabVisible(*s.AbaReceber);
    if (s.AbaPagamento) ui_.AbaPagamento->SetTabVisible(*s.AbaPagamento);
    // Has to run before AvisoVisivel is applied below: when both are set, the notice is hidden
    // here and then shown again.
    if (s.NfeZerada) {
        ui_.NfeNumero->SetCaption(QStringLiteral("000"));
        ui_.Aviso->SetVisible(false);
    }
    if (!s.Aviso.isEmpty()) ui_.AvisoTexto->SetCaption(s.Aviso);
    if (s.AvisoVisivel) ui_.Aviso->SetVisible(true);
    if (!s.NfeTitulo.isEmpty()) ui_.NfeTitulo->SetCaption(s.NfeTitulo);
    if (s.NfeOculta)
        for (TLabel* l : {ui_.NfeTitulo, ui_.NfeNumero}) l->SetVisible(false);
}

void TCadVendaEstadoVista::Restante(const E::TMostrado& s)
{
    ui_.Restante->SetCaption(s.Restante);
    // The edit is bound again only when the column changes, as between the rest and the interest.
    if (ui_.RestanteEdit->DataField() != s.CampoRestante) ui_.RestanteEdit->SetDataField(s.CampoRestante);
}

void TCadVendaEstadoVista::Emitidas(const L::TEmitidas& issued)
{
    const std::pair<E::TBotao, bool> fiscais[] = {{E::TBotao::Cte, issued.Cte},
                                                  {E::TBotao::Mdfe, issued.Mdfe},
                                                  {E::TBotao::Nfe, issued.Nfe},
                                                  {E::TBotao::Nfce, issued.Nfce}};
    // Both outcomes are painted, so the colour of the document shown before does not linger.
    for (const auto& [b, on] : fiscais) Botao(b)->SetColor(on ? kFiscalIssued : kFiscalPending);
}

void TCadVendaEstadoVista::Pendentes()
{
    for (E::TBotao b : {E::TBotao::Nfe, E::TBotao::Nfce, E::TBotao::Cte}) Botao(b)->SetColor(kFiscalPending);
}

QString TCadVendaEstadoVista::TelaDe(const TButton* button) const
{
    if (button == ui_.Pesquisar) return QStringLiteral("TpesqVendaF");
    if (button == Botao(E::TBotao::Nfe) || button == Botao(E::TBotao::Nfce)) return QStringLiteral("TcadNFeF");
    // The caption tells payables from receivables, and Direcao writes it, so Direcao has to run
    // first. The match is exact: any text other than "Pagar" leads to the receivables screen.
    if (button == ui_.Receber)
        return ui_.Receber->Caption() == QLatin1String("Pagar") ? QStringLiteral("TcadConsultaPagarF")
                                                                : QStringLiteral("TcadConsultaReceberF");
    if (button == ui_.Unificar) return QStringLiteral("TcadUnificarNotasF");
    return QString();
}

void TCadVendaEstadoVista::Disponibilidade(const QString& telaImpressao)
{
    // The search needs no document; the others are enabled by the document's state as well.
    ui_.Pesquisar->SetEnabled(PrincipalScreens::Available(TelaDe(ui_.Pesquisar)));
    // Only switches off, so a registered screen does not enable a command that the document's
    // state has disabled.
    for (TButton* b : {Botao(E::TBotao::Nfe), Botao(E::TBotao::Nfce), ui_.Receber, ui_.Unificar})
        if (!PrincipalScreens::Available(TelaDe(b))) b->SetEnabled(false);
    // The service invoice waits for the NFS-e area's hand-over.
    if (!SalesScreens::NfseService().Descricao || !SalesScreens::NfseService().Envia)
        Botao(E::TBotao::Nfse)->SetEnabled(false);
    if (!PrincipalScreens::Available(QStringLiteral("TCadFuncionariosF")))
        for (TButton* b : {ui_.NovoFuncionario, ui_.NovoFuncionarioComissao}) b->SetEnabled(false);
    if (!PrincipalScreens::Available(QStringLiteral("TcadDepartamentosF"))) ui_.NovoDepartamento->SetEnabled(false);
    // The prints of later subsystems (compact, stay, rental, parking) wait for their layouts.
    if (!telaImpressao.isEmpty() && !PrincipalScreens::Available(telaImpressao))
        Botao(E::TBotao::ImpVenda)->SetEnabled(false);
}

void TCadVendaEstadoVista::Direcao(const E::TDirecao& d)
{
    if (d.Fatura) ui_.Fatura->SetVisible(*d.Fatura);
    // The field and the caption change together; an empty field name leaves both as they were.
    if (!d.CampoFatura.isEmpty()) {
        ui_.Fatura->SetDataField(d.CampoFatura);
        ui_.Fatura->SetCaption(d.TextoFatura);
    }
    // The purchase layout hides the employee and the validity, and moves the date left.
    if (d.Compra || compraEscondeu_) {
        // Reached for every purchase and for the first sale after one, which brings the hidden
        // controls back. A sale following a sale skips the block, and these controls keep their
        // visibility and position.
        for (TControl* c : ui_.SoDaVenda) c->SetVisible(!d.Compra);
        for (TControl* c : std::initializer_list<TControl*>{ui_.Validade, ui_.ValidadeRotulo}) c->SetVisible(!d.Compra);
        // A purchase puts the date where the hidden validity stands. 440 is written only on
        // returning from a purchase; until then the date keeps the position the form gave it, so a
        // change to the form's layout has to be matched here.
        ui_.DataRotulo->SetLeft(d.Compra ? ui_.ValidadeRotulo->Left() : 440);
        ui_.Data->SetLeft(d.Compra ? ui_.Validade->Left() : 440);
        compraEscondeu_ = d.Compra;
    }
    ui_.FiscalCompra->SetVisible(d.Compra);
    ui_.Receber->SetCaption(d.Receber);
    ui_.Data->SetDataField(d.CampoData);
    ui_.Validade->SetDataField(d.CampoDias);
    ui_.Parcelas->SetVisible(!d.Compra);
    vcl::SetVisible(d.Compra, ui_.Pagar, ui_.Paga);
}

void TCadVendaEstadoVista::Recusa(const CadVendaSalvar::TRecusa& r)
{
    // A null entry means the refusal changes no page. Otherwise AbaAntes decides whether the page
    // is turned before or after the message.
    TTabSheet* tab = ui_.AbasRecusa[int(r.Aba)];
    if (tab && r.AbaAntes) ui_.Paginas->SetActivePage(tab);
    CadVendaTela::Aviso(r.Texto);
    if (tab && !r.AbaAntes) ui_.Paginas->SetActivePage(tab);
    // Comes last, once the page has been turned and the message given; a null entry leaves the
    // focus alone.
    if (TControl* c = ui_.FocosRecusa[int(r.Foco)]) CadVendaTela::Foco(c);
}

void TCadVendaEstadoVista::NovoDocumento()
{
    ui_.ResumoFiscal->SetVisible(false);
    ui_.Paginas->SetActivePageIndex(0);
    // The "Receber" page's figures are the new document's, not the last one's.
    for (TLabel* l : {ui_.ValorVenda, ui_.SomaParcelas}) l->SetCaption(QStringLiteral("0,00"));
    Botoes(CadVendaEstado::EmEdicao());
}

void TCadVendaEstadoVista::Edicao(const CadVendaCabecalhoDados::TTotaisEdicao& t, bool parcelas)
{
    // Without instalments the panel and the button are left as they are, not hidden or disabled.
    if (parcelas) {
        ui_.ParcelasAlterar->SetVisible(true);
        ui_.AlterarVencValores->SetEnabled(true);
    }
    ui_.ValorVenda->SetCaption(t.Venda);
    ui_.Juros->SetCaption(t.Juros);
    ui_.Liquido->SetCaption(t.Liquido);
    ui_.SomaParcelas->SetCaption(t.Parcelas);
}

void TCadVendaEstadoVista::Alteracao(const CadVendaComandos::TAlterar& a)
{
    // The department is open for a saved sale too.
    ui_.Departamento->SetEnabled(true);
    // These three follow the alteration's answer both ways, so a control left open by an earlier
    // edit is closed again when its flag is false.
    ui_.Numero->SetEnabled(a.Numero);
    ui_.Funcionario->SetEnabled(a.Funcionario);
    ui_.Frete->SetEnabled(a.Frete);
}
