// The handlers of the document's lines: every insertion, change and removal of a line moves the
// header totals by difference, in ten-thousandths; a new line gets its key and defaults; a line's
// ICMS and ICMS substitution follow its value and tax situation; the product data beside each line
// come from one statement over the document's products.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaLinhasRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"

#include <cmath>

namespace {

namespace LR = CadVendaLinhasRules;
namespace R = CadVendaRules;

bool ItemIsService(const TDataSet* line) { return !R::IsGoodsLine(CampoTexto(line, "TIPOVENDAITEM")); }

} // namespace

const TcadVendaF::TProdutoLinha* TcadVendaF::ProdutoLinha(const QVariant& code)
{
    if (code.isNull() || code.toString().trimmed().isEmpty()) return nullptr;
    const int key = code.toInt();
    auto it = produtosLinhas_.find(key);
    if (it == produtosLinhas_.end()) {
        // A product not read with the lines (a line just typed): read it alone.
        const std::optional<TProdutoLinha> p = CadVendaItemDados::Produto(*db_, key);
        if (!p) return nullptr;
        it = produtosLinhas_.emplace(key, *p).first;
    }
    return &it->second;
}

void TcadVendaF::CarregaProdutosLinhas()
{
    produtosLinhas_.clear();
    if (!tbClientes->Active() || (tbClientes->IsEmpty() && tbClientes->State() == dsBrowse)) return;
    try {
        produtosLinhas_ =
            CadVendaItemDados::ProdutosDaVenda(*db_, tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
    } catch (const std::exception&) {
        // The products are read one by one as the lines ask for them.
    }
}

// ---- Insert -----------------------------------------------------------------------------------------

void TcadVendaF::tbVendaItemBeforeInsert(TDataSet*)
{
    // Lines come from the line form or the import only.
    if (!ItemEmEdicao && !ImportandoItens) throw rtl::EAbort();
    if (!itemDataChange_) itemDataChange_ = dsVendaItem->OnDataChange;
    dsVendaItem->OnDataChange = nullptr;
}

void TcadVendaF::tbVendaItemNewRecord(TDataSet* DataSet)
{
    DataSet->FieldByName(QStringLiteral("COD_VENDAITEM"))
        ->SetValue(QVariant::fromValue(db_->GenId(QStringLiteral("GEN_VENDAITEM_ID"))));
    // A line of a document not yet stored is written later with the header; it carries the
    // header's key from the start.
    if (tbClientes->Active() && !tbClientes->IsEmpty())
        DataSet->FieldByName(QStringLiteral("NOTA_FISCAL"))
            ->SetValue(tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
}

void TcadVendaF::tbVendaItemAfterInsert(TDataSet* DataSet)
{
    CampoGravaTodos(DataSet, LR::NovaLinha(CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada,
                                           CompanyText("EMPRESA_CONTROLA_COMISSAO") == QLatin1String("S") &&
                                               CampoTexto(tbClientes, "COD_FUNCIONARIO").toInt() > 0,
                                           tbClientes->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->Value(),
                                           tbClientes->FieldByName(QStringLiteral("COD_CFOP"))->Value()));
    Ocupado = false;
    if (itemDataChange_) dsVendaItem->OnDataChange = itemDataChange_;
}

// ---- Edit and post ----------------------------------------------------------------------------------

void TcadVendaF::tbVendaItemBeforeEdit(TDataSet* DataSet) { ValoresAnteriores = R::TLineValues::FromRow(*DataSet); }

void TcadVendaF::tbVendaItemBeforePost(TDataSet* DataSet)
{
    TDataSet* l = DataSet;
    const bool active = l->FieldByName(QStringLiteral("QTDECANCELADA"))->IsNull();
    // The line form saves its own line, with its own checks.
    if (ItemEmEdicao && !ImportandoItens && LinhaForm) {
        if (!LinhaForm->Salvando() && LinhaForm->BotaoSalvar() != QStringLiteral("F4 - Salvar")) {
            LinhaForm->PressionaSalvar();
            throw rtl::EAbort();
        }
        if (LinhaForm->GradeComFoco() && active) {
            l->Cancel();
            throw rtl::EAbort();
        }
    }
    // A line without product or description is dropped.
    const bool noProduct =
        CampoTexto(l, "TIPOVENDAITEM") == QLatin1String("PRODUTO") && CampoTexto(l, "COD_PRODUTO").isEmpty();
    if ((noProduct || CampoTexto(l, "SERVICO").isEmpty()) && active) {
        l->Cancel();
        throw rtl::EAbort();
    }
    // Sold by the box.
    if (ItemEmEdicao && LinhaForm)
        CampoGravaTodos(l, LR::Caixa(l, LinhaForm->QuantidadeCaixa(), LinhaForm->FatorEstoque()));
    CampoGrava(l, "TRANSMITIDO", QVariant());
    if (!itemDataChange_ && dsVendaItem->OnDataChange) itemDataChange_ = dsVendaItem->OnDataChange;
    dsVendaItem->OnDataChange = nullptr;
    if (AlterandoSalvo) CampoGrava(l, "ESTOQUE_ATUALIZADO", QStringLiteral("A"));
    const bool service = ItemIsService(l);
    if (!Ocupado && tbClientes->Active() && HeaderEditing()) {
        const LR::TLancamento post =
            LR::Lancamento(R::THeaderTotals::FromRow(*tbClientes), ValoresAnteriores, R::TLineValues::FromRow(*l),
                           l->State() == dsInsert, service, CampoTexto(l, "COD_PRODUTO"), CampoNumero(l, "QTDE"),
                           CampoNumero(l, "QTDECANCELADA"));
        QuantidadesPendentes << post.Pendente;
        TcadVendaBusy busy(Ocupado);
        post.Totals.ToRow(*tbClientes);
        if (!post.Pc.isNull()) CampoGrava(tbClientes, "PC_DESCONTO", post.Pc);
        if (!post.PcServico.isNull()) CampoGrava(tbClientes, "PCDESCONTO_SERVICO", post.PcServico);
    }
    if (CampoTexto(l, "COD_CFOP").isEmpty())
        CampoGrava(l, "COD_CFOP", tbClientes->FieldByName(QStringLiteral("COD_CFOP"))->Value());
    // The commission figures agree.
    if (TField* pc = l->FindField(QStringLiteral("PC_COMISSAO")), *value = l->FindField(QStringLiteral("COMISSAO"));
        pc && value) {
        const LR::TComissao c = LR::Comissao(l->State() == dsEdit, pc->Value(), value->AsFloat(), commissionBefore_,
                                             CampoMoeda(l, "VL_VENDIDO"));
        if (c.Pc) pc->SetAsFloat(*c.Pc);
        if (c.Valor) value->SetAsCurrency(*c.Valor);
    }
    CampoGravaTodos(l, LR::Litros(l, CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada));
    // The station's stock deposit.
    if (dadosF && dadosF->qryECF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty()) {
        const QVariant deposit = dadosF->qryECF->FieldByName(QStringLiteral("DEPESTOQUE_CODIGO"))->Value();
        if (!deposit.isNull() && !CampoTexto(l, "COD_PRODUTO").isEmpty() &&
            CadVendaItemDados::DepositoTemProduto(*db_, l->FieldByName(QStringLiteral("COD_PRODUTO"))->Value(),
                                                  deposit))
            CampoGrava(l, "DEPESTOQUE_CODIGO", deposit);
    }
}

void TcadVendaF::tbVendaItemAfterPost(TDataSet* DataSet)
{
    TDataSet* l = DataSet;
    if (tbClientes->Active() && HeaderEditing() && CampoTexto(tbClientes, "TOT_ITENS") == QLatin1String("1") &&
        R::CfopHasDigits(CampoTexto(l, "COD_CFOP"))) {
        TcadVendaBusy busy(Ocupado);
        CampoGrava(tbClientes, "COD_CFOP", l->FieldByName(QStringLiteral("COD_CFOP"))->Value());
    }
    if (itemDataChange_) dsVendaItem->OnDataChange = itemDataChange_;
    // The credit labels follow the line whether or not their panel shows: a line is posted inside
    // the item form's transaction, which reads nothing of the screen.
    MostraCredito();
    if (LinhaForm) {
        const int key = l->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger();
        if (LinhaForm->MaiorItem() < key) LinhaForm->SetMaiorItem(key);
    }
}

void TcadVendaF::tbVendaItemBeforeCancel(TDataSet*)
{
    if (tbVendaitemCompl->Active() && (tbVendaitemCompl->State() == dsEdit || tbVendaitemCompl->State() == dsInsert))
        tbVendaitemCompl->Cancel();
}

// ---- Delete -----------------------------------------------------------------------------------------

void TcadVendaF::tbVendaItemBeforeDelete(TDataSet* DataSet)
{
    if (tbVendaitemCompl->Active() && !tbVendaitemCompl->IsEmpty()) tbVendaitemCompl->Delete();
    if (!itemDataChange_ && dsVendaItem->OnDataChange) itemDataChange_ = dsVendaItem->OnDataChange;
    dsVendaItem->OnDataChange = nullptr;
    ValoresAnteriores = R::TLineValues::FromRow(*DataSet);
    removedService_ = ItemIsService(DataSet);
}

void TcadVendaF::tbVendaItemAfterDelete(TDataSet*)
{
    if (!ExcluindoItens) RecalculaDesconto();
    if (!Ocupado && tbClientes->Active() && HeaderEditing()) {
        R::THeaderTotals t = R::THeaderTotals::FromRow(*tbClientes);
        R::LineRemoved(t, ValoresAnteriores, removedService_);
        TcadVendaBusy busy(Ocupado);
        t.ToRow(*tbClientes);
    }
    if (itemDataChange_) dsVendaItem->OnDataChange = itemDataChange_;
}

// ---- Scroll, product data, taxes --------------------------------------------------------------------

void TcadVendaF::tbVendaItemAfterScroll(TDataSet* DataSet)
{
    TDataSet* l = DataSet;
    if (l->State() == dsBrowse && !l->IsEmpty()) {
        TField* pc = l->FindField(QStringLiteral("PC_COMISSAO"));
        TField* value = l->FindField(QStringLiteral("COMISSAO"));
        commissionBefore_ = {pc ? pc->AsFloat() : 0, value ? value->AsFloat() : 0};
    }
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
    for (const auto& [name, value] :
         LR::Calculados(ProdutoLinha(DataSet->FieldByName(QStringLiteral("COD_PRODUTO"))->Value())))
        if (TField* f = DataSet->FindField(QLatin1String(name)); f && f->Calculated()) f->SetValue(value);
}

void TcadVendaF::dsVendaItemDataChange(TDataSource*, TField* Field)
{
    TDataSet* l = tbVendaItem;
    if (!l->Active()) return;
    const bool editing = l->State() == dsEdit || l->State() == dsInsert;
    const QString name = Field ? Field->FieldName().toUpper() : QString();
    const bool valueOrCst = name == QLatin1String("VL_VENDIDO") || name == QLatin1String("CST");
    if (Field && editing && valueOrCst) {
        if (CompanyText("CRT").isEmpty()) {
            // Once per document: every value change of every line would repeat it.
            const int document =
                tbClientes->Active() ? tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger() : 0;
            if (RegimeAvisadoDe != document || document == 0) {
                RegimeAvisadoDe = document;
                MessageDlg(QStringLiteral("Favor Informar o Código de Regime Tributário da Empresa!"), mtWarning,
                           {mbOK}, QStringLiteral("ATENÇÃO"));
            }
            return;
        }
        const std::function<void(TDataSource*, TField*)> self = dsVendaItem->OnDataChange;
        dsVendaItem->OnDataChange = nullptr;
        CampoGrava(l, "BC_ICMS_ST", 0);
        CampoGrava(l, "VL_ICMS_SUBST", 0);
        const TProdutoLinha* p = ProdutoLinha(l->FieldByName(QStringLiteral("COD_PRODUTO"))->Value());
        const TDataSet* customer =
            qryListaClientes->Active() && !qryListaClientes->IsEmpty() ? qryListaClientes : nullptr;
        const double mva = CompanyText("EMPRESA_MVA").toDouble();
        if (!Ocupado)
            CampoGravaTodos(l, CadVendaItemDados::Icms(
                                   *db_, LR::IcmsEntrada(l, tbClientes, customer, p, chkSemIcmsSt->Checked(), mva)));
        dsVendaItem->OnDataChange = self;
    }
    // Display precision.
    for (const LR::TFormato& m : LR::Formatos(l, editing))
        if (TField* f = l->FindField(QLatin1String(m.Column))) {
            if (f->DisplayFormat != m.Display) f->DisplayFormat = m.Display;
            if (f->EditFormat != m.Edit) f->EditFormat = m.Edit;
        }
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
    if (!tbClientes->Active() || !HeaderEditing() || !tbVendaItem->Active()) return;
    // Over the active lines as they stand, unsaved changes included.
    TcadVendaBusy busy(Ocupado);
    std::vector<LR::TLinhaEstadia> lines;
    const auto field = [this](const char* name) { return tbVendaItem->FieldByName(QLatin1String(name)); };
    for (int r = 0, count = tbVendaItem->RecordCount(); r < count; ++r)
        lines.push_back({tbVendaItem->RecordValue(r, field("SERVICO")).toString(),
                         ProdutoLinha(tbVendaItem->RecordValue(r, field("COD_PRODUTO"))),
                         tbVendaItem->RecordValue(r, field("QTDE")).toDouble(),
                         tbVendaItem->RecordValue(r, field("VL_VENDIDO")).toDouble()});
    CampoGravaTodos(tbClientes, LR::ResumoEstadia(lines));
}
