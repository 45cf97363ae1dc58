// The document screen's lines: their handlers, moves and removals, the import of a file's lines,
// goods on approval, the dates of a document, the spreading of expenses and the discounts. Each part
// below opens with what it holds.

#include "catalog/ConsultaPrecoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "platform/data/ControlsStill.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/AlteraQuantidadeU.h"
#include "sales/CadVendaCabecalhoDados.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaCondicionalView.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaDescontoView.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaGradeItensView.h"
#include "sales/CadVendaImportaRules.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaItensRules.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaLinhasRules.h"
#include "sales/CadVendaListasView.h"
#include "sales/CadVendaMoneyRows.h"
#include "sales/CadVendaMoneyRules.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTela.h"
#include "sales/CadVendaU.h"
#include "sales/CadVendaValidadeView.h"
#include "sales/CadVendaVeiculoView.h"
#include "sales/ImportaItensU.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SaleLinesEdit.h"
#include "sales/SaleLinesExchange.h"
#include "sales/SalesScreens.h"

#include <QDateTime>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <map>
#include <numeric>
#include <utility>

// The handlers of the document's lines: every insertion, change and removal of a line moves the
// header totals by difference, in ten-thousandths; a new line gets its key and defaults; a line's
// ICMS and ICMS substitution follow its value and tax situation; the product data beside each line
// come from one statement over the document's products.


namespace {

namespace ID = CadVendaItensDados;
namespace IR = CadVendaItensRules;
namespace LR = CadVendaLinhasRules;
namespace MR = CadVendaMoneyRows;
namespace R = CadVendaRules;

bool ItemIsService(const TDataSet* line) { return !R::IsGoodsLine(CampoTexto(line, "TIPOVENDAITEM")); }

// The lines' data-change handler is kept aside (the first one seen) while a line is inserted,
// posted or deleted; the after-step puts it back.
void ItemChangeOff(std::function<void(TDataSource*, TField*)>& handler,
                   std::function<void(TDataSource*, TField*)>& kept)
{
    if (!kept) kept = handler;
    handler = nullptr;
}

// The item form over the line it adds or changes, beside the document's lines and the line's
// complement as it edits them, told the document's total as the header's field shows it, and again
// at each change of the header while the form is open.
void MostraComTotal(TLinhaForm& form, TDataSource* line, TDataSource* header, TDataSource* lines,
                    TDataSource* complement)
{
    form.MostraAoLado(lines, complement);
    TFieldDataLink total;
    total.FieldName = QStringLiteral("TOTAL_LIQUIDO");
    total.OnDataChange = [&form, &total] {
        const TField* f = total.Field();
        form.MostraTotal(f ? f->DisplayText() : QString());
    };
    total.Bind(header);
    form.Mostra(line);
}

} // namespace

const TcadVendaF::TProdutoLinha* TcadVendaF::ProdutoLinha(const QVariant& code)
{
    return produtosLinhas_.Produto(*db_, code);
}

void TcadVendaF::CarregaProdutosLinhas()
{
    produtosLinhas_.Limpa();
    if (!tbClientes->Active() || (tbClientes->IsEmpty() && !HeaderEditing())) return;
    produtosLinhas_.Carrega(*db_, tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
}

// ---- Insert -----------------------------------------------------------------------------------------

void TcadVendaF::tbVendaItemBeforeInsert(TDataSet*)
{
    // Lines come from the line form or the import only.
    if (!ItemEmEdicao && !ImportandoItens) throw rtl::EAbort();
    ItemChangeOff(dsVendaItem->OnDataChange, itemDataChange_);
}

void TcadVendaF::tbVendaItemNewRecord(TDataSet* DataSet)
{
    // A line of a document not yet stored carries the header's key from the start.
    CampoGravaTodos(DataSet, ID::ChavesNovaLinha(*db_, *tbClientes));
}

void TcadVendaF::tbVendaItemAfterInsert(TDataSet* DataSet)
{
    CampoGravaTodos(DataSet,
                    LR::NovaLinha(*tbClientes, CompanyText("EMPRESA_CONTROLA_COMISSAO") == QLatin1String("S")));
    Ocupado = false;
    if (itemDataChange_) dsVendaItem->OnDataChange = itemDataChange_;
}

// ---- Edit and post ----------------------------------------------------------------------------------

void TcadVendaF::tbVendaItemBeforeEdit(TDataSet* DataSet) { ValoresAnteriores = MR::LineValues(*DataSet); }

void TcadVendaF::tbVendaItemBeforePost(TDataSet* DataSet)
{
    TDataSet* l = DataSet;
    const bool active = l->FieldByName(QStringLiteral("QTDECANCELADA"))->IsNull();
    // The line form saves its own line, with its own checks.
    // Its controls are not read while it saves (inside its transaction).
    const bool byForm = ItemEmEdicao && !ImportandoItens && LinhaForm;
    const bool saving = byForm && LinhaForm->Salvando();
    const IR::TAntesDeGravar step =
        IR::AntesDeGravar({byForm, saving, byForm && !saving ? LinhaForm->BotaoSalvar() : QString(),
                           byForm && LinhaForm->GradeComFoco(), active, LR::SemProduto(l)});
    if (step == IR::TAntesDeGravar::PressionaSalvar) LinhaForm->PressionaSalvar();
    if (step == IR::TAntesDeGravar::Descarta) l->Cancel();
    if (step != IR::TAntesDeGravar::Grava) throw rtl::EAbort();
    // Sold by the box.
    if (ItemEmEdicao && LinhaForm)
        CampoGravaTodos(l, LR::Caixa(l, LinhaForm->QuantidadeCaixa(), LinhaForm->FatorEstoque()));
    CampoGrava(l, "TRANSMITIDO", QVariant());
    ItemChangeOff(dsVendaItem->OnDataChange, itemDataChange_);
    if (AlterandoSalvo) CampoGrava(l, "ESTOQUE_ATUALIZADO", QStringLiteral("A"));
    // The sale lines' post says what the line and the header (when it follows) become.
    ID::GravaLinha(*tbClientes, *l,
                   SaleLines::PostLine(ID::LinhaAGravar(*l, ValoresAnteriores, commissionBefore_, *tbClientes,
                                                        !Ocupado && tbClientes->Active() && HeaderEditing())),
                   QuantidadesPendentes, Ocupado);
    // The station's stock deposit.
    if (dadosF) ID::DepositoDaEstacao(*db_, *l, dadosF->qryECF);
}

void TcadVendaF::tbVendaItemAfterPost(TDataSet* DataSet)
{
    TDataSet* l = DataSet;
    if (tbClientes->Active() && HeaderEditing()) ID::CfopDaUnicaLinha(*tbClientes, *l, Ocupado);
    if (itemDataChange_) dsVendaItem->OnDataChange = itemDataChange_;
    // The credit labels follow the line whether or not their panel shows: a line is posted inside
    // the item form's transaction, which reads nothing of the screen.
    MostraCredito();
    if (LinhaForm) {
        const int key = l->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger();
        if (LinhaForm->MaiorItem() < key) LinhaForm->SetMaiorItem(key);
    }
}

void TcadVendaF::AbreLinhaDoForm()
{
    tbLinhaForm->DefineFrom(*tbVendaItem);
    tbLinhaForm->StartEdit(LinhaComoEsta(*tbVendaItem, Linhas));
    AbreComplementoDoForm(false);
}

void TcadVendaF::AbreComplementoDoForm(bool novaLinha)
{
    if (!tbVendaitemCompl->Active()) tbVendaitemCompl->Open();
    tbComplForm->DefineFrom(*tbVendaitemCompl);
    // The complements show the list's current line, the one a changed line stands on.
    if (!novaLinha && !tbVendaItem->IsEmpty() && !tbVendaitemCompl->IsEmpty())
        tbComplForm->StartEdit(CadVendaDetalhes::Atual(*tbVendaitemCompl));
    else tbComplForm->StartNew();
}

void TcadVendaF::EntregaComplementoDoForm(const TDataSet& line)
{
    if (!tbComplForm->Active() || tbComplForm->State() == dsBrowse) return;
    // The memo's text not yet written, as a post would take it.
    tbComplForm->UpdateRecord();
    CadVendaDetalhes::Complemento(*db_, Rascunhos, *tbVendaitemCompl,
                                  line.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(),
                                  line.FieldByName(QStringLiteral("COD_VENDAITEM"))->Value(),
                                  tbComplForm->FieldByName(QStringLiteral("VENDAITEMCOMPL_DESCRICAO"))->Value());
    tbComplForm->Cancel();
}

void TcadVendaF::EntregaLinhaDoForm(TDataSet* row) { LinhaEntregue(*tbVendaItem, Linhas, *row); }

void TcadVendaF::EntregaLinhaNova(TDataSet* row)
{
    // The list only shows the line where a post would have left it: no scroll of its own.
    const vcl::TMutedEvent scroll(tbVendaItem->AfterScroll);
    // A line the item form priced by a plan goes through the document's add-line over that plan;
    // any other, or one refused there, through the same add-line as the row holds it, its rules
    // having run.
    if (const auto planned = std::exchange(LinhaNovaPlanejada, nullptr);
        planned && planned(*tbVendaItem, Linhas, *row).isEmpty())
        return;
    LinhaNova(*tbVendaItem, Linhas, *row);
}

SaleDocument::TLinesDraft::TAddLine TcadVendaF::AcrescimoDaLinha()
{
    if (!lineSettings_) lineSettings_ = SaleLines::TSaleSettings::Read(*db_, false);
    SaleDocument::TLinesDraft::TAddLine a;
    a.Db = db_;
    SaleDocument::THeader& h = a.Document.Header;
    if (tbClientes->Active()) {
        h.NotaFiscal = CampoTexto(tbClientes, "NOTA_FISCAL").toInt();
        h.CodCliente = CampoTexto(tbClientes, "COD_CLIENTE").toInt();
        h.Status = CampoTexto(tbClientes, "STATUS");
        h.TotalLiquido = CampoMoeda(tbClientes, "TOTAL_LIQUIDO");
        a.Station.Department = CampoTexto(tbClientes, "COD_DEPARTAMENTO").toInt();
    }
    a.Settings = *lineSettings_;
    a.Station.UserCode = dadosF ? dadosF->UserCode : 0;
    a.Keys = [db = db_] { return int(db->GenId(QStringLiteral("GEN_VENDAITEM_ID"))); };
    return a;
}

TDataSet* TcadVendaF::NovaLinhaDoForm()
{
    tbLinhaForm->DefineFrom(*tbVendaItem);
    tbLinhaForm->StartNew();
    AbreComplementoDoForm(true);
    return tbLinhaForm.get();
}

TDataSet* TcadVendaF::LinhaAtual() const
{
    if (tbLinhaForm->Active() && tbLinhaForm->State() == dsInsert) return tbLinhaForm.get();
    return tbVendaItem;
}

void TcadVendaF::tbVendaItemBeforeCancel(TDataSet*)
{
    // The line given up takes the complement typed for it along.
    if (tbComplForm->Active() && tbComplForm->State() != dsBrowse) tbComplForm->Cancel();
}

// ---- Delete -----------------------------------------------------------------------------------------

void TcadVendaF::tbVendaItemBeforeDelete(TDataSet* DataSet)
{
    CadVendaDetalhes::RemoveComplementos(Rascunhos, *tbVendaitemCompl,
                                         DataSet->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value());
    ItemChangeOff(dsVendaItem->OnDataChange, itemDataChange_);
    ValoresAnteriores = MR::LineValues(*DataSet);
    removedService_ = ItemIsService(DataSet);
}

void TcadVendaF::tbVendaItemAfterDelete(TDataSet*)
{
    if (!ExcluindoItens) RecalculaDesconto();
    if (!Ocupado && tbClientes->Active() && HeaderEditing())
        ID::RetiraDoCabecalho(*tbClientes, ValoresAnteriores, removedService_, Ocupado);
    if (itemDataChange_) dsVendaItem->OnDataChange = itemDataChange_;
}

// ---- Scroll, product data, taxes --------------------------------------------------------------------

void TcadVendaF::tbVendaItemAfterScroll(TDataSet* DataSet)
{
    TDataSet* l = DataSet;
    if (l->State() == dsBrowse && !l->IsEmpty())
        commissionBefore_ = {CampoNumero(l, "PC_COMISSAO"), CampoNumero(l, "COMISSAO")};
    if (ItemEmEdicao && !CampoTexto(l, "COD_PRODUTO").isEmpty()) {
        if (LinhaForm) LinhaForm->MostraProduto(l->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger());
        return;
    }
    if (Ocupado || !tbClientes->Active()) return;
    if (!CampoTexto(tbClientes, "NF_DEVOLUCAO").isEmpty() ||
        CampoTexto(tbClientes, "BO_ORCAMENTO") == QLatin1String("S"))
        for (TButton* b : {btnNfe, btnNfce, btnNfse, btnCte, btnMdfe}) b->SetEnabled(false);
}

void TcadVendaF::tbVendaItemCalcFields(TDataSet* DataSet)
{
    TcadVendaBusy busy(Ocupado);
    ID::GravaCalculados(*DataSet,
                        LR::Calculados(ProdutoLinha(DataSet->FieldByName(QStringLiteral("COD_PRODUTO"))->Value())));
}

// Also the rules of a line on a row of its own (CadVendaLinhasEscrita), whose source passes its row.
void TcadVendaF::dsVendaItemDataChange(TDataSource* source, TField* Field)
{
    if (source && source != dsVendaItem && source->DataSet()) LinhaMuda(source->DataSet(), source, Field);
    else LinhaMuda(tbVendaItem, dsVendaItem, Field);
}

void TcadVendaF::LinhaMuda(TDataSet* l, TDataSource* source, TField* Field)
{
    if (!l->Active()) return;
    const bool editing = l->State() == dsEdit || l->State() == dsInsert;
    const QString name = Field ? Field->FieldName().toUpper() : QString();
    const bool valueOrCst = name == QLatin1String("VL_VENDIDO") || name == QLatin1String("CST");
    if (Field && editing && valueOrCst) {
        if (CompanyText("CRT").isEmpty()) {
            // Once per document: every value change of every line would repeat it.
            const int document = CampoTexto(tbClientes, "NOTA_FISCAL").toInt();
            if (IR::AvisaRegime(RegimeAvisadoDe, document))
                CadVendaTela::Aviso(QStringLiteral("Favor Informar o Código de Regime Tributário da Empresa!"),
                                    mtWarning);
            return;
        }
        const vcl::TMutedEvent self(source->OnDataChange);
        const TProdutoLinha* p = ProdutoLinha(l->FieldByName(QStringLiteral("COD_PRODUTO"))->Value());
        ID::IcmsAoMudar(*db_, *l, tbClientes, qryListaClientes, p, chkSemIcmsSt->Checked(),
                        CompanyText("EMPRESA_MVA").toDouble(), !Ocupado);
    }
    // Display precision.
    for (const LR::TFormato& m : LR::Formatos(l, editing)) CampoFormato(l, m.Column, m.Display, m.Edit);
}

void TcadVendaF::dsVendaItemStateChange(TDataSource*) { BotoesVendaitem(); }

void TcadVendaF::MostraCredito()
{
    const R::TCreditFigures f = R::CreditFigures(
        LimiteCliente.ToDouble(), tbClientes->Active() ? CampoNumero(tbClientes, "NOTA_TOT_RESTANTE") : 0);
    lblLimiteAtual->SetCaption(f.Limite);
    lblLimiteDisponivel->SetCaption(f.Disponivel);
    lblDebitoAtual->SetCaption(f.Debito);
}

// ---- Stay summary -----------------------------------------------------------------------------------

void TcadVendaF::Resumo()
{
    if (!tbClientes->Active() || tbClientes->IsEmpty() || !tbVendaItem->Active()) return;
    // Over the active lines as they stand, unsaved changes included; a browsed header only shows it
    // and its document holds it.
    TcadVendaBusy busy(Ocupado);
    CadVendaCabecalhoEscrita::Grava(*tbClientes, LR::ResumoEstadia(*tbVendaItem, produtosLinhas_, *db_));
}

// The line commands of the document screen: include and alter through the line form, cancel the
// selected lines, move a line up or down, the line buttons' enabling, the product lookup and the
// kit search, and the supervisor check of restricted users.

bool TcadVendaF::ConfirmaSupervisor() { return CadVendaTela::ConfirmaSupervisor(UserText("USARIOS_RESTRITO")); }

CadVendaGradeItens::TView& TcadVendaF::GradeItens()
{
    if (!gradeItens_) {
        CadVendaGradeItens::THost host;
        host.Editando = [this] { return HeaderEditing(); };
        host.Aberto = [this] { return CadVendaCabecalhoEscrita::Alterando(*tbClientes); };
        host.ComFormulario = [this] { return bool(LinhaForm); };
        host.Incluir = [this] { CadastrarConta1Click(nullptr); };
        host.Alterar = [this] { AlterarItem1Click(nullptr); };
        host.Excluir = [this] { ExcluirCont1Click(nullptr); };
        gradeItens_ = std::make_unique<CadVendaGradeItens::TView>(*this, tbClientes, tbVendaItem, std::move(host));
    }
    return *gradeItens_;
}

void TcadVendaF::BotoesVendaitem() { GradeItens().Botoes(); }

void TcadVendaF::CadastraItem()
{
    if (!LinhaForm) return;
    const QString business = RamoAtividade();
    if (IR::FaltaComissionado(business, pnlComissao->Visible(),
                              CompanyText("EMPRESA_PERGUNTARQUEMPAGOU") == QLatin1String("S"),
                              edtFuncionario->Text())) {
        CadVendaTela::AvisoEFoco(QStringLiteral("Favor informar o funcionário comissionado!"), edtFuncionario);
        return;
    }
    PrimeiroItemHotel =
        ID::PreparaNovaLinha(*tbVendaItem, *tbVendaitemCompl) && SaleBusiness::FatosDoRamo(business).SellsRooms;
    {
        TcadVendaBusy editing(ItemEmEdicao);
        // The new line stands apart from the list until its save hands it over.
        NovaLinhaDoForm()->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(1);
        MostraComTotal(*LinhaForm, dsLinhaForm.get(), dsClientes, dsVendaItem, dsComplForm.get());
        ID::CabecalhoAlterado(*tbClientes);
    }
    tbLinhaForm->Cancel();
    tbLinhaForm->Close();
    tbComplForm->Close();
    ID::FechaLinha(*tbClientes);
}

void TcadVendaF::CadastrarConta1Click(TObject*)
{
    if (!LinhaForm) return;
    const IR::TRecusa refusal = IR::RecusaInclusao({CompanyText("EMPRESA_VENDEDOR_OBRIGATORIO") == QLatin1String("S"),
                                                    edtFuncionario->Enabled(), edtFuncionario->Text(), RamoAtividade(),
                                                    CampoTexto(tbClientes, "ENTRADA_SAIDA"),
                                                    CampoTexto(tbClientes, "BO_ORCAMENTO"), suiDBEdit8->Text()});
    if (!refusal.Texto.isEmpty()) {
        CadVendaTela::AvisoEFoco(refusal.Texto,
                                 refusal.NaRetirada ? static_cast<TControl*>(suiDBEdit8) : edtFuncionario);
        return;
    }
    CadastraItem();
    if (IR::PercentualDigitado(edtPcDesconto->Text())) RecalculaDesconto();
    BotoesVendaitem();
}

void TcadVendaF::AlterarItem1Click(TObject* Sender)
{
    if (!LinhaForm) return;
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) {
        CadastrarConta1Click(Sender);
        return;
    }
    if (!ConfirmaSupervisor()) return;
    {
        TcadVendaBusy editing(ItemEmEdicao);
        TcadVendaBusy altering(AlterandoItem);
        AbreLinhaDoForm();
        MostraComTotal(*LinhaForm, dsLinhaForm.get(), dsClientes, dsVendaItem, dsComplForm.get());
    }
    tbLinhaForm->Close();
    tbComplForm->Close();
    ID::FechaLinha(*tbClientes);
    if (IR::PercentualDigitado(edtPcDesconto->Text())) RecalculaDesconto();
    BotoesVendaitem();
}

void TcadVendaF::AlterarCadastro1Click(TObject*)
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    if (!ConfirmaSupervisor()) return;
    Ocupado = false;
    TAlteraQuantidadeF dialog(this, this);
    const double qtde = tbVendaItem->FieldByName(QStringLiteral("QTDE"))->AsFloat();
    dialog.SetAnterior(qtde);
    dialog.SetAtual(qtde);
    // The dialog's confirmation changes the line through the document (ChangeLineQuantity); the
    // lines stay in browse around it.
    dialog.ShowModal();
    if (dialog.Confirmed && HeaderEditing() && IR::PercentualDigitado(edtPcDesconto->Text())) RecalculaDesconto();
    BotoesVendaitem();
}

void TcadVendaF::ExcluirCont1Click(TObject*)
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Deseja excluir o(s) item(ns) selecionado(s)?"), mtConfirmation, {mbOK, mbCancel},
                   QStringLiteral("ATENÇÃO")) != mrOk) {
        BotoesVendaitem();
        return;
    }
    // The rows: the grid's selection with the current row.
    const std::vector<int> rows =
        CadVendaLinhasRules::Selecionadas(gridItens->SelectedRows(), tbVendaItem->RecNo() - 1, true);
    const QList<QVariant> keys = LinhasColuna(tbVendaItem, rows);
    if (SaleBusiness::FatosDoRamo(RamoAtividade()).SellsRooms &&
        !CadVendaLinhasRules::SoQuartos(LinhasColuna(tbVendaItem, rows, "SERVICO"))) {
        CadVendaTela::Aviso(QStringLiteral("Favor exluir pela tela de consumos!"), mtWarning);
        return;
    }
    if (!ConfirmaSupervisor()) return;
    {
        TcadVendaBusy cancelling(ExcluindoItens);
        ID::CancelaLinhas(*tbVendaItem, &Linhas, *tbClientes, tbOdontoGrama, &Rascunhos, keys, Ocupado);
    }
    for (int r : gridItens->SelectedRows()) gridItens->SelectRow(r, false);
    BotoesVendaitem();
}

void TcadVendaF::MoveLinha(int step) { ID::MoveLinha(*db_, *tbVendaItem, *tbVendaitemCompl, *tbClientes, step); }

void TcadVendaF::FlatButton15Click(TObject*) { MoveLinha(-1); }
void TcadVendaF::FlatButton16Click(TObject*) { MoveLinha(1); }

void TcadVendaF::suiButton20Click(TObject*)
{
    TConsultaPrecoF lookup(nullptr, db_);
    lookup.BrowseMode = true;
    // A shown document lists only the products of its active lines.
    if (tbClientes->Active() && !HeaderEditing() && !tbClientes->IsEmpty())
        lookup.SaleNumber = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsString();
    lookup.ShowModal();
    if (tbVendaItem->Active()) tbVendaItem->Refresh();
}

void TcadVendaF::FlatButton17Click(TObject*)
{
    const QList<int> sales = CadVendaItemDados::VendasComKit(*db_);
    lblTotalKit->SetCaption(QStringLiteral("Total: ") + QString::number(sales.size()));
    if (sales.isEmpty()) {
        ShowMessage(QStringLiteral("Nenhuma venda encontrada!"));
        return;
    }
    CadVendaCabecalhoDados::MostraDocumento(*tbClientes, sales.first(), Ocupado);
    tbClientesAfterScroll(tbClientes);
}

void TcadVendaF::suiPopupMenu1Popup(TObject*)
{
    const bool open = tbClientes->Active() && HeaderEditing() && !SaleBusiness::FatosDoRamo(RamoAtividade()).ShowsStay;
    GradeItens().Menu(suiPageControl1->ActivePageIndex() == 0, open);
    MenusCondicionalEntrega(open, tbVendaItem->Active() && !tbVendaItem->IsEmpty());
}

// The supplier NF-e import into a purchase: the two buttons that open the import screen and
// ImportaItens, which the import screen calls once it has staged the NF-e's items in
// CAD_PRECOMPRA: the document's lines are replaced by the staged items, the header takes the
// NF-e's data, each duplicate becomes a payable and the NF-e's expenses are spread over the lines.


namespace ImportaItens {

TRequest& Request()
{
    static TRequest request;
    return request;
}

} // namespace ImportaItens

namespace {

// The import screen's progress bar, where it shows one.
std::function<void(bool, int, int)> ImpProgresso(const ImportaItens::TNFe& nfe)
{
    return [&nfe](bool visible, int maximum, int position) {
        if (nfe.Progresso) nfe.Progresso(visible, maximum, position);
    };
}

// The rows of a dataset dropped from its cache, a pending row cancelled first.
// The document's payables dropped, through the writer of its money rows.
void ImpEmpty(TDataSet* rows)
{
    if (!rows->Active()) rows->Open();
    if (rows->State() != dsBrowse) rows->Cancel();
    CadVendaDinheiroEscrita::Esvazia(*rows);
}

// The document's lines dropped, through the one writer of the lines.
void ImpEmptyLines(TDataSet& lines, SaleDocument::TLinesDraft& draft)
{
    if (!lines.Active()) lines.Open();
    if (lines.State() != dsBrowse) lines.Cancel();
    LinhasRemove(lines, &draft, LinhasColuna(&lines, "COD_VENDAITEM"));
}

} // namespace

void TcadVendaF::suiButton35Click(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(ImportaItens::kScreen)) return;
    if (tbClientes->Active() && !HeaderEditing()) ClickIfEnabled(btnNovo);
    {
        const vcl::TMutedEvent exit(edtChave->OnExit);
        if (suiPageControl1->ActivePageIndex() == 0 && gridItens->CanFocus()) gridItens->SetFocus();
    }
    ImportaItens::Request() = {this, QString()};
    TcadVendaBusy editing(ItemEmEdicao);
    PrincipalScreens::Open(ImportaItens::kScreen, *principalF);
}

void TcadVendaF::suiButton36Click(TObject* Sender)
{
    if (!principalF || !PrincipalScreens::Available(ImportaItens::kScreen)) return;
    const QString typed = edtChave->Text();
    if (tbClientes->Active() && !HeaderEditing()) ClickIfEnabled(btnNovo);
    if (HeaderEditing()) CadVendaCabecalhoEscrita::Grava(*tbClientes, SaleDocumentHeader::AccessKey(typed));
    if (edtChave->OnExit) edtChave->OnExit(Sender);
    const std::optional<QString> digits = IR::ChaveImportacao(typed);
    if (!digits) {
        // A typed key that is no key is selected to be typed again.
        if (!typed.trimmed().isEmpty()) edtChave->SelectAll();
        CadVendaTela::Foco(edtChave);
        return;
    }
    ImportaItens::Request() = {this, *digits};
    TcadVendaBusy editing(ItemEmEdicao);
    PrincipalScreens::Open(ImportaItens::kScreen, *principalF);
}

void TcadVendaF::ImportaItens(ImportaItens::TNFe& nfe)
{
    TcadVendaBusy importing(ImportandoItens);
    const auto progress = ImpProgresso(nfe);
    XmlImportado = CadVendaImporta::ImportedFile(nfe);
    CadVendaCabecalhoEscrita::Comeca(*tbClientes);
    TDataSet* h = tbClientes;
    CadVendaCabecalhoEscrita::Grava(*h, CadVendaImporta::HeaderKey(nfe));

    // Every way out reopens the employee list and lets the line list follow again.
    const TControlsStill still(*tbVendaItem);
    const ID::TListaFechada employees(*tbFuncionarios, true);
    ImpEmptyLines(*tbVendaItem, Linhas);
    ValoresAnteriores = R::TLineValues();

    const ID::TCarga load = ID::CarregaImportados(*db_, *h, *tbVendaItem, &Linhas, nfe.Chave, Ocupado, progress);
    if (!load.Refusal.isEmpty()) {
        CadVendaTela::Aviso(load.Refusal, mtWarning);
        nfe.Recusada = true;
        if (load.HideProgress) progress(false, load.Count, 0);
        return;
    }
    progress(false, load.Count, 0);

    // The header from the NF-e.
    CadVendaCabecalhoEscrita::Grava(*h, CadVendaImporta::HeaderFromNfe(nfe));
    {
        const vcl::TMutedEvent change(edtCliente->OnChange);
        edtCliente->SetText(CadVendaLeituras::NomeCliente(*db_, nfe.Fornecedor));
    }

    // One payable per duplicate.
    ImpEmpty(tbPagar);
    if (!nfe.Duplicatas.empty()) {
        CadVendaCabecalhoEscrita::Grava(*h, SaleDocumentHeader::NoteDuplicates(true));
        // Every payable takes the panel's pickers, the first one included.
        PickersCompra();
        ID::AcrescentaPagar(*tbPagar, *h, nfe, dadosF ? QVariant(dadosF->UserLogin) : QVariant());
    }

    // The NF-e's expenses spread over the lines, as their header edits do on leaving them.
    using E = SaleDocumentHeader::TNoteExpense;
    const SaleDocumentHeader::TNoteExpenses expenses{CampoMoeda(h, "NOTA_VL_FRETE"), CampoMoeda(h, "NOTA_VL_SEGURO"),
                                                     CampoMoeda(h, "NOTA_VL_OUTRAS_DESP"),
                                                     CampoMoeda(h, "NOTA_VL_IPI")};
    for (const E e : SaleDocumentHeader::NoteExpensesToSpread(expenses)) {
        TextoAoEntrar = QString();
        DespesaExit(e == E::Frete        ? edtVlFrete
                    : e == E::Seguro     ? edtVlSeguro
                    : e == E::OutrasDesp ? edtVlOutrasDesp
                                         : edtVlIpi);
    }
}

// Goods on approval are a view of their own (sales/CadVendaCondicionalView); the screen lends it
// the header, the lines and the removed lines, and the journal of pending quantities.

CadVendaCondicional::TView& TcadVendaF::Condicional()
{
    if (!condicional_) {
        CadVendaCondicional::THost host;
        host.LojaDeRoupa = [this] { return SaleBusiness::FatosDoRamo(RamoAtividade()).OpenTakesStock; };
        host.RecalculaDesconto = [this] { RecalculaDesconto(); };
        host.ItemEmEdicao = [this]() -> bool& { return ItemEmEdicao; };
        host.Janela = [this] { return static_cast<QWidget*>(this); };
        host.Linhas = &Linhas;
        host.Removidas = &LinhasRemovidas;
        condicional_ = std::make_unique<CadVendaCondicional::TView>(
            *this, *db_, tbClientes, tbVendaItem, tbRemovidoCondicional, QuantidadesPendentes, std::move(host));
    }
    return *condicional_;
}

void TcadVendaF::SomaRemovidos() { Condicional().Soma(); }

void TcadVendaF::RemoverSelecionados() { Condicional().RemoveSelecionados(); }

void TcadVendaF::RemoverPorCodigo()
{
    Condicional().RemovePorCodigo();
    BotoesVendaitem();
}

void TcadVendaF::RetornarCondicional() { Condicional().Retorna(); }

void TcadVendaF::ExcluirRemovidos() { Condicional().ExcluiRemovidos(); }

// The document screen's header strip: the number edit and its duplicate check, the document date
// and the right to back-date a new document, the validity pair with its month calendar, the
// employee, department and commission lookups with their keys and "Novo" buttons, the quote box.


namespace {

namespace DR = CadVendaDatasRules;


// The document's partner is the company itself (its CPF_CNPJ is the company's CNPJ).
bool DatCompanyPartner(const TDataSet* partner, const QString& cnpj)
{
    return !cnpj.isEmpty() && CampoTexto(partner, "CPF_CNPJ") == cnpj;
}

} // namespace

// ---- Number ---------------------------------------------------------------------------------------

void TcadVendaF::DBEdit1Enter(TObject*)
{
    const QString shown = DBEdit1->Text().trimmed();
    NumeroAoEntrar = shown.isEmpty() ? QStringLiteral("0") : shown;
}

void TcadVendaF::DBEdit1KeyPress(TObject*, QChar& Key)
{
    if (!IR::TeclaDoNumero(Key)) Key = QChar();
}

void TcadVendaF::DBEdit1Exit(TObject*)
{
    if (DBEdit1->Text().trimmed().isEmpty() || !tbClientes->Active() || !HeaderEditing()) return;
    TDataSet* h = tbClientes;
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    // What the row holds now, the typed number already in it.
    if (const std::optional<int> held = CadVendaNumbers::HeldNumber(*h)) NumeroAnterior = *held;
    NumeroProximo = DBEdit1->Text().trimmed();
    NumeroDigitado = QStringLiteral("S");
    VerificaNFCadastrada();
    NumeroDigitado.clear();
    if (outgoing || DatCompanyPartner(qryListaClientes, CompanyText("CNPJ"))) {
        NumeroDigitado = QStringLiteral("S");
        DefineOrcamento();
        NumeroDigitado.clear();
    }
}

void TcadVendaF::VerificaNFCadastrada()
{
    namespace N = CadVendaNumbers;
    if (Cancelando || DBEdit1->Text().trimmed().isEmpty() || !tbClientes->Active()) return;
    TDataSet* h = tbClientes;
    const N::TTypedNumber kind = N::TypedNumberKind(*h);
    if (kind == N::TTypedNumber::Purchase) {
        if (!pnlFiscalCompra->Visible() || DatCompanyPartner(qryListaClientes, CompanyText("CNPJ"))) return;
    }
    const QString typed = DBEdit1->Text().trimmed();
    if (typed == NumeroAoEntrar || !CadVendaCabecalhoEscrita::Novo(*h)) return;
    if (!N::TypedNumberTaken(*db_, kind, typed, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(),
                             CampoTexto(h, "COD_CLIENTE")))
        return;
    ID::RestauraNumero(*h, DBEdit1->DataField(), NumeroAnterior);
    NumeroProximo = QString::number(NumeroAnterior);
    NumeroDuplicado = QStringLiteral("S");
    CadVendaTela::AvisoEFoco(N::TypedNumberTakenText(kind, RamoAtividade()), DBEdit1, mtInformation);
}

// ---- Document date --------------------------------------------------------------------------------

void TcadVendaF::suiDBEdit17Enter(TObject*)
{
    if (!SaleBusiness::FatosDoRamo(RamoAtividade()).ShowsStay && tbClientes->Active() && HeaderEditing())
        EscondeListaClientes();
}

void TcadVendaF::suiDBEdit17Exit(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    // The edit has written what it holds: a text that is no date left the date as it was.
    if (DR::DataPedeSenha(CadVendaCabecalhoEscrita::Novo(*tbClientes), UserText("ALTERAR_VENDA") == QLatin1String("N"),
                          DR::DataDe(tbClientes, "DT_VENDA"), QDate::currentDate()) &&
        CadVendaTela::SenhaRecusada(QStringLiteral("ALTERAR_VENDA"), QStringLiteral("ALTERAR DT.VENDA")))
        CadVendaCabecalhoEscrita::Grava(*tbClientes, SaleDocumentHeader::DocumentDate(QDateTime::currentDateTime()));
}

// ---- Validity pair: a view of its own -------------------------------------------------------------

CadVendaValidade::TView& TcadVendaF::Validade()
{
    if (!validade_)
        validade_ = std::make_unique<CadVendaValidade::TView>(*this, tbClientes, [this] { return HeaderEditing(); });
    return *validade_;
}

void TcadVendaF::suiDBEdit8Enter(TObject*) { Validade().DataEntrou(); }
void TcadVendaF::MonthCalendar2Click(TObject*) { Validade().DiaEscolhido(); }
void TcadVendaF::suiDBEdit8Exit(TObject*) { Validade().DataSaiu(); }
void TcadVendaF::suiDBEdit15Exit(TObject*) { Validade().DiasSaiu(); }
void TcadVendaF::suiDBEdit8KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    Validade().Tecla(Sender == suiDBEdit8, Key);
}

// ---- Lookups --------------------------------------------------------------------------------------

// The lookups' keys and "Novo" buttons are a view of their own (sales/CadVendaListasView).
CadVendaListas::TView& TcadVendaF::Listas()
{
    if (!listas_)
        listas_ = std::make_unique<CadVendaListas::TView>(*this, tbClientes, tbFuncionarios, tbDepartamentos,
                                                          [this] { return HeaderEditing(); });
    return *listas_;
}

void TcadVendaF::suiDBLookupComboBox2KeyDown(TObject*, Word& Key, TShiftState) { Listas().TeclaFuncionario(Key); }
void TcadVendaF::suiDBLookupComboBox8KeyDown(TObject*, Word& Key, TShiftState) { Listas().TeclaComissaoVenda(Key); }
void TcadVendaF::suiDBLookupComboBox6KeyDown(TObject*, Word& Key, TShiftState) { Listas().TeclaComissaoIndicacao(Key); }

void TcadVendaF::suiDBLookupComboBox3KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_DELETE) {
        Listas().Tecla(edtDepartamento, Key,
                       {SaleDocumentHeader::Emptied(&SaleDocumentHeader::THeaderChange::CodDepartamento)});
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        CadVendaTela::Foco({edtFuncionario, suiDBEdit8, suiDBCheckBox1});
    } else if (Key == VK_RETURN) {
        Key = 0;
        if (pnlFiscalCompra->Visible()) CadVendaTela::Foco(chkGerarSped);
        else if (suiPageControl1->ActivePage() == tsReceber) CadVendaTela::Foco(cbFormaPagamento);
        else if (suiPageControl1->ActivePage() == tsTransporte) CadVendaTela::Foco(cbModalidadeFrete);
        else if (suiPageControl1->ActivePage() == tsItens) {
            if (pnlComissao->Visible()) CadVendaTela::Foco(edtComissaoIndicacao);
            else CadastraItem();
        }
    }
}

void TcadVendaF::suiButton18Click(TObject*) { Listas().NovoFuncionario(); }
void TcadVendaF::suiButton19Click(TObject*) { Listas().NovoDepartamento(); }

void TcadVendaF::suiDBCheckBox1Click(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    SetActiveControl(nullptr);
    timerOrcamento->SetEnabled(true);
}

// The document screen's expenses spread over the lines (ICMS-ST base and value, freight,
// insurance, other expenses), the five amount edits, the Funrural note, the totals summed again
// from the lines, the occupancy of rooms and containers, the vehicle picker, the phone-data flag,
// the memos' capitals and the rental-invoice box.


namespace {

namespace M = CadVendaMoneyRules;

// The line handlers and the header's state handler, detached while the expenses are spread.
class TRatDetach {
public:
    explicit TRatDetach(TcadVendaF& f)
        : f_(f), beforePost_(f.tbVendaItem->BeforePost), afterScroll_(f.tbVendaItem->AfterScroll),
          dataChange_(f.dsVendaItem->OnDataChange), stateChange_(f.dsClientes->OnStateChange)
    {
        f.tbVendaItem->BeforePost = nullptr;
        f.tbVendaItem->AfterScroll = nullptr;
        f.dsVendaItem->OnDataChange = nullptr;
        f.dsClientes->OnStateChange = nullptr;
    }
    ~TRatDetach()
    {
        f_.tbVendaItem->BeforePost = beforePost_;
        f_.tbVendaItem->AfterScroll = afterScroll_;
        f_.dsVendaItem->OnDataChange = dataChange_;
        f_.dsClientes->OnStateChange = stateChange_;
    }
    TRatDetach(const TRatDetach&) = delete;
    TRatDetach& operator=(const TRatDetach&) = delete;

private:
    TcadVendaF& f_;
    TDataSetNotifyEvent beforePost_, afterScroll_;
    std::function<void(TDataSource*, TField*)> dataChange_;
    std::function<void(TDataSource*)> stateChange_;
};

} // namespace

// ---- Apportionment --------------------------------------------------------------------------------

void TcadVendaF::Rateio()
{
    if (!tbClientes->Active() || !tbVendaItem->Active()) return;
    TDataSet* h = tbClientes;
    TDataSet* l = tbVendaItem;
    {
        TcadVendaBusy busy(Ocupado);
        if (l->IsEmpty()) return;
        if (l->State() != dsBrowse) l->Post();
        TRatDetach detach(*this);
        ID::Rateia(*h, *l, &Linhas);
    }
    RecalculaTotais();
    if (CampoNumero(h, "TOTAL_DESCONTO") == 0) DescontoValorProduto = true;
}

void TcadVendaF::RecalculaTotais()
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TcadVendaBusy busy(Ocupado);
    ID::Totaliza(*tbClientes);
}

void TcadVendaF::RecalculaFrete()
{
    RecalculaDesconto();
    Rateio();
    RecalculaTotais();
}

void TcadVendaF::DespesaExit(TDBEdit* edit)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    if (QString(edit->Text()).remove(QLatin1Char('-')) == TextoAoEntrar) return;
    // Freight, insurance and other expenses move the discount as well.
    if (edit == edtVlFrete || edit == edtVlSeguro || edit == edtVlOutrasDesp) RecalculaDesconto();
    Rateio();
    RecalculaTotais();
}

void TcadVendaF::btnFunruralClick(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    const QString note = tbClientes->FieldByName(QStringLiteral("OBSERVACAO"))->AsString();
    CadVendaCabecalhoEscrita::Grava(
        *tbClientes, SaleDocumentHeader::Observation(M::FunruralNote(note, CampoMoeda(tbClientes, "TOTAL_LIQUIDO"))));
}

// ---- Re-summing -----------------------------------------------------------------------------------

void TcadVendaF::Label1DblClick(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing() || !tbVendaItem->Active()) return;
    TcadVendaBusy busy(Ocupado);
    ID::Resoma(*tbClientes, *tbVendaItem);
}

// ---- Vehicle picker: a view of its own ------------------------------------------------------------

CadVendaVeiculo::TView& TcadVendaF::Veiculos()
{
    if (!veiculos_)
        veiculos_ = std::make_unique<CadVendaVeiculo::TView>(*this, tbClientes, qryVeiculos,
                                                             [this] { return HeaderEditing(); });
    return *veiculos_;
}

void TcadVendaF::suiDBEdit52Change(TObject*) { Veiculos().Digitado(); }
void TcadVendaF::suiDBEdit52KeyDown(TObject*, Word& Key, TShiftState) { Veiculos().Tecla(Key); }
void TcadVendaF::suiDBEdit52Exit(TObject*) { Veiculos().Saiu(); }
void TcadVendaF::suiDBGrid9DblClick(TObject*) { Veiculos().Escolhe(); }
void TcadVendaF::suiDBGrid9KeyDown(TObject*, Word& Key, TShiftState) { Veiculos().TeclaDaLista(Key); }

// ---- Phone data, memos, the rental-invoice box ----------------------------------------------------

void TcadVendaF::suiDBEdit59Change(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing() || Ocupado) return;
    const QStringList texts{edtCelularModelo->Text(),         edtCelularCor->Text(),
                            edtCelularFabricante->Text(),     edtCelularImei->Text(),
                            edtCelularAcessorios->Text(),     memoCelularDefeito->Text(),
                            memoCelularComplementares->Text()};
    if (const auto flag = M::PhoneFlag(texts, tbClientes->FieldByName(QStringLiteral("CELULAR_PREENCHIDO"))->Value()))
        CadVendaCabecalhoEscrita::Grava(*tbClientes, SaleDocumentHeader::PhoneData(*flag));
}

void TcadVendaF::suiDBMemo1KeyPress(TObject*, QChar& Key) { Key = M::MemoUpper(Key); }

void TcadVendaF::DBCheckBox1Click(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    if (chkFaturaLocacao->Caption() != QStringLiteral("Fatura de Locação")) return;
    // The box's state reaches the row before the number is drawn from it.
    ID::GravaSeDifere(*tbClientes, chkFaturaLocacao->DataField(),
                      chkFaturaLocacao->Checked() ? QStringLiteral("S") : QStringLiteral("N"));
    if (ID::NumeroDaLocacao(*tbClientes, chkFaturaLocacao->Checked(), NFLocacaoAoEditar)) return;
    if (principalF && principalF->PurchaseMode) return;
    NumeroDigitado.clear();
    // A ticked box draws from the rental sequence; an unticked one takes a sale number.
    CadVendaCabecalhoEscrita::Grava(*tbClientes, SaleDocumentHeader::SaleNumber(QString()));
    SequenciaVenda();
}

// The document screen's discounts are a view of their own (sales/CadVendaDescontoView); the line
// commissions, and how the line grid draws its rows and answers a double click, Delete and Ctrl+A.

CadVendaDesconto::TView& TcadVendaF::Descontos()
{
    if (!descontos_) {
        CadVendaDesconto::THost host;
        host.Editando = [this] { return HeaderEditing(); };
        host.Ocupado = [this]() -> bool& { return Ocupado; };
        host.TextoAoEntrar = [this]() -> QString& { return TextoAoEntrar; };
        host.Linhas = &Linhas;
        descontos_ = std::make_unique<CadVendaDesconto::TView>(*this, tbClientes, tbVendaItem, tbFuncionarios,
                                                               EstadoDesconto, std::move(host));
    }
    return *descontos_;
}

void TcadVendaF::DescontoEnter(TDBEdit* edit) { Descontos().Entrou(edit); }
void TcadVendaF::DescontoExit(TDBEdit* edit) { Descontos().Saiu(edit); }
void TcadVendaF::RecalculaDesconto() { Descontos().Confere(); }
void TcadVendaF::CalculaDesconto() { Descontos().Espalha(); }

// ---- Commissions ----------------------------------------------------------------------------------

void TcadVendaF::RecalculaComissao()
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    TcadVendaBusy busy(Ocupado);
    // Posted as computed here: the line's own rule would recompute the amount from the percentage.
    const vcl::TMutedEvent beforePost(tbVendaItem->BeforePost);
    ID::GravaComissoes(*tbVendaItem, &Linhas, *tbClientes);
}

// ---- The line grid: a view of its own -----------------------------------------------------------

void TcadVendaF::suiDBGrid2DrawColumnCell(bool selected) { GradeItens().Desenha(selected); }
void TcadVendaF::suiDBGrid2DblClick(TObject*) { GradeItens().DuploClique(); }
void TcadVendaF::suiDBGrid2KeyDown(TObject*, Word& Key, TShiftState Shift)
{
    GradeItens().Tecla(Key, Shift.Contains(ssCtrl));
}
