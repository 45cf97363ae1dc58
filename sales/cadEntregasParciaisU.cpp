#include "sales/cadEntregasParciaisU.h"

#include "core/DadosU.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/SaleDocumentMarks.h"
#include "sales/SaleLines.h"
#include "sales/SaleScreen.h"

TcadEntregasParciaisF::TcadEntregasParciaisF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadEntregasParciaisF"));
    SetCaption(QStringLiteral("Entregas Parciais"));
    SetClientSize(760, 380);
    SetPosition(poScreenCenter);
    qryEntregas = new TQuery(db_);
    qryEntregas->Name = QStringLiteral("qryEntregas");
    qryEntregas->SQL.SetText(QStringLiteral(
        "select cad_entregaparc.*, cad_deposito.deposito_nome, funcionario.nm_funcionario from cad_entregaparc "
        "left join cad_deposito on (cad_deposito.deposito_codigo=cad_entregaparc.deposito_codigo) "
        "left join funcionario on (funcionario.cod_funcionario=cad_entregaparc.cod_funcionario) "
        "where cad_entregaparc.nota_fiscal=:pNota and cad_entregaparc.cod_vendaitem=:pItem "
        "order by cad_entregaparc.entregaparc_dtentrega, cad_entregaparc.entregaparc_codigo"));
    qryEntregas->AddCalcField(QStringLiteral("OS_LETRA"), ftString, 20);
    qryEntregas->OnCalcFields = [](TDataSet* d) {
        TField* os = d->FieldByName(QStringLiteral("OS"));
        d->FieldByName(QStringLiteral("OS_LETRA"))
            ->SetAsString(os->IsNull()
                              ? QString()
                              : os->AsString() + d->FieldByName(QStringLiteral("LETRA"))->AsString().trimmed());
    };
    qryEntregas->AfterOpen = [](TDataSet* d) {
        if (TField* q = d->FindField(QStringLiteral("ENTREGAPARC_QTDE")))
            q->DisplayFormat = QStringLiteral("###,###,###0.000");
        if (TField* t = d->FindField(QStringLiteral("ENTREGAPARC_DTENTREGA")))
            t->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    };
    dsEntregas = new TDataSource(qryEntregas);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(8, 8, 744, 330);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetDataSource(dsEntregas);
    suiDBGrid1->AddColumn(QStringLiteral("ENTREGAPARC_DTENTREGA"), QStringLiteral("Data Entrega"), 130);
    colOS = suiDBGrid1->AddColumn(QStringLiteral("OS_LETRA"), QStringLiteral("OS"), 80);
    suiDBGrid1->AddColumn(QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("Funcionário"), 160);
    colEntreguePara =
        suiDBGrid1->AddColumn(QStringLiteral("ENTREGAPARC_ENTREGUEPARA"), QStringLiteral("Entregue para"), 140);
    suiDBGrid1->AddColumn(QStringLiteral("DEPOSITO_NOME"), QStringLiteral("Depósito"), 120);
    suiDBGrid1->AddColumn(QStringLiteral("ENTREGAPARC_QTDE"), QStringLiteral("Qtde"), 90);
    lblObs = new TLabel(this);
    lblObs->SetCaption(QStringLiteral("Obs: Clique com o botão direito para alterar/excluir informações"));
    lblObs->SetBounds(8, 346, 600, 20);
    PopupMenu1 = new TPopupMenu(this);
    AlterarData1 = PopupMenu1->Add(QStringLiteral("Alterar Data"));
    AlterarOS1 = PopupMenu1->Add(QStringLiteral("Alterar OS"));
    Excluir1 = PopupMenu1->Add(QStringLiteral("Excluir"));
    suiDBGrid1->SetPopupMenu(PopupMenu1);
    OnShow = [this](TObject* s) { FormShow(s); };
    PopupMenu1->OnPopup = [this](TObject* s) { PopupMenu1Popup(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    AlterarData1->OnClick = [this](TObject* s) { AlterarData1Click(s); };
    AlterarOS1->OnClick = [this](TObject* s) { AlterarOS1Click(s); };
    Excluir1->OnClick = [this](TObject* s) { Excluir1Click(s); };
    DoCreate();
}

TcadEntregasParciaisF::~TcadEntregasParciaisF()
{
    dsEntregas->SetDataSet(nullptr);
    qryEntregas->Close();
    delete dsEntregas;
    delete qryEntregas;
}

void TcadEntregasParciaisF::AbreEntregas()
{
    qryEntregas->Close();
    qryEntregas->ParamByName(QStringLiteral("pNota")).SetAsInteger(NotaFiscal);
    qryEntregas->ParamByName(QStringLiteral("pItem")).SetAsInteger(CodVendaItem);
    qryEntregas->Open();
}

void TcadEntregasParciaisF::FormShow(TObject*) { AbreEntregas(); }

void TcadEntregasParciaisF::PopupMenu1Popup(TObject*)
{
    const bool rows = qryEntregas->Active() && !qryEntregas->IsEmpty();
    for (TMenuItem* m : {AlterarData1, AlterarOS1, Excluir1}) m->SetEnabled(rows);
}

void TcadEntregasParciaisF::suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key != VK_DELETE) return;
    Key = 0;
    Excluir1Click(Sender);
}

void TcadEntregasParciaisF::Excluir1Click(TObject*)
{
    if (!qryEntregas->Active() || qryEntregas->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("ATENÇÃO"), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    const int code = qryEntregas->FieldByName(QStringLiteral("ENTREGAPARC_CODIGO"))->AsInteger();
    const double qtde = qryEntregas->FieldByName(QStringLiteral("ENTREGAPARC_QTDE"))->AsFloat();
    // The hidden "OS" column: the document screen opened the list, and its current line's
    // finished product takes the quantity back.
    int product = 0;
    if (!colOS->Visible())
        if (const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open()) product = screen->CurrentLineProduct();
    SaleLines::DropPartialDelivery(*db_, NotaFiscal, CodVendaItem, code, product, qtde);
    AbreEntregas();
}

void TcadEntregasParciaisF::AlterarData1Click(TObject*)
{
    if (!qryEntregas->Active() || qryEntregas->IsEmpty()) return;
    TcadInputBoxF box(this);
    box.Label1->SetCaption(QStringLiteral("Alteração de Entrega Parcial"));
    box.Label2->SetCaption(QStringLiteral("Data Entrega"));
    box.FlatEdit1->SetMirav_Tipo(Tmiravtipo::DataHora);
    box.FlatEdit1->SetText(
        rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"),
                            qryEntregas->FieldByName(QStringLiteral("ENTREGAPARC_DTENTREGA"))->AsDateTime()));
    box.ShowModal();
    if (!box.Confirmed) return;
    rtl::TDateTime when = 0;
    if (!rtl::TryStrToDateTime(box.FlatEdit1->Text().trimmed(), when)) return;
    SaleDocumentMarks::StorePartialDeliveryTime(*db_, NotaFiscal, CodVendaItem, rtl::DateTimeToQDateTime(when));
    AbreEntregas();
    MessageDlg(QStringLiteral("Alterado com sucesso!"), mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
}

void TcadEntregasParciaisF::AlterarOS1Click(TObject*)
{
    if (!qryEntregas->Active() || qryEntregas->IsEmpty()) return;
    TcadInputBoxF box(this);
    box.Label1->SetCaption(QStringLiteral("Alteração de Entrega Parcial"));
    box.Label2->SetCaption(QStringLiteral("Número OS"));
    box.FlatEdit1->SetText(QString());
    box.ShowModal();
    if (!box.Confirmed) return;
    const CadVendaEntregasRules::TOsLetra os = CadVendaEntregasRules::SplitOs(box.FlatEdit1->Text());
    SaleDocumentMarks::StorePartialDeliveryForm(*db_, NotaFiscal, CodVendaItem,
                                                os.Os.isEmpty() ? QVariant() : QVariant(os.Os.toLongLong()),
                                                os.Letra.isEmpty() ? QVariant() : QVariant(os.Letra.left(1)));
    AbreEntregas();
    MessageDlg(QStringLiteral("Alterado com sucesso!"), mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
}
