#include "sales/cadFormasPgtoU.h"

#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/PgtoSession.h"
#include "sales/SaleBusinessFacts.h"

QStringList TcadFormasPgtoF::Sizes()
{
    return {QStringLiteral("BAG"), QStringLiteral("CNT"), QStringLiteral("G"),
            QStringLiteral("GG"),  QStringLiteral("M"),   QStringLiteral("P"),
            QStringLiteral("G20"), QStringLiteral("G25"), QStringLiteral("G39")};
}

TcadFormasPgtoF::TcadFormasPgtoF(QWidget* owner, TDatabase* db)
    : TCadastroPgtoBaseF(owner, db,
                         {QStringLiteral("CAD_PGTO"), QStringLiteral("PGTO_CODIGO"), QStringLiteral("GEN_PGTO_ID"),
                          QStringLiteral("PGTO_DESC"), QStringLiteral("&Cadastrar"), QStringLiteral("&Alterar"),
                          QStringLiteral("&Salvar"), QStringLiteral("&Excluir"), QStringLiteral("&Cancelar"), false,
                          false})
{
    SetName(QStringLiteral("cadFormasPgtoF"));
    SetCaption(QStringLiteral("Formas de Pagamento"));
    auto label = [this](const QString& text, int left) { return vcl::MakeLabel(this, text, {left, 10, 120, 18}); };
    label(QStringLiteral("Qtde.Dias"), 10);
    suiDBEdit3 = new TDBEdit(this);
    suiDBEdit3->SetName(QStringLiteral("suiDBEdit3"));
    suiDBEdit3->SetDataSource(dsCadastro);
    suiDBEdit3->SetDataField(QStringLiteral("PGTO_DIAS"));
    suiDBEdit3->SetBounds(10, 28, 70, 24);
    label(QStringLiteral("Tam."), 90);
    suiDBComboBox1 = new TDBComboBox(this);
    suiDBComboBox1->SetName(QStringLiteral("suiDBComboBox1"));
    suiDBComboBox1->SetStyle(csDropDownList);
    for (const QString& s : Sizes()) suiDBComboBox1->Items().Add(s);
    suiDBComboBox1->SetDataSource(dsCadastro);
    suiDBComboBox1->SetDataField(QStringLiteral("PGTO_TAMANHO"));
    suiDBComboBox1->SetBounds(90, 28, 70, 24);
    lblFormaPgto = label(QStringLiteral("Forma de Pagamento"), 170);
    suiDBComboBox3 = new TDBComboBox(this);
    suiDBComboBox3->SetName(QStringLiteral("suiDBComboBox3"));
    suiDBComboBox3->SetCharCase(ecUpperCase);
    suiDBComboBox3->SetDataSource(dsCadastro);
    suiDBComboBox3->SetDataField(QStringLiteral("PGTO_DESC"));
    suiDBComboBox3->SetBounds(170, 28, 180, 24);
    pnlCombinado = new TPanel(this);
    pnlCombinado->SetBounds(356, 24, 64, 32);
    suiDBCheckBox1 = new TDBCheckBox(pnlCombinado);
    suiDBCheckBox1->SetName(QStringLiteral("suiDBCheckBox1"));
    suiDBCheckBox1->SetCaption(QStringLiteral("Comb."));
    suiDBCheckBox1->ValueChecked = QStringLiteral("S");
    suiDBCheckBox1->ValueUnchecked = QString();
    suiDBCheckBox1->SetDataSource(dsCadastro);
    suiDBCheckBox1->SetDataField(QStringLiteral("PGTO_COMBINADO"));
    suiDBCheckBox1->SetBounds(4, 6, 56, 20);
    lblValor = label(QStringLiteral("Valor"), 426);
    suiDBEdit1 = new TDBEdit(this);
    suiDBEdit1->SetName(QStringLiteral("suiDBEdit1"));
    suiDBEdit1->SetDataSource(dsCadastro);
    suiDBEdit1->SetDataField(QStringLiteral("PGTO_VALOR"));
    suiDBEdit1->SetBounds(426, 28, 90, 24);
    editFields_ = {suiDBEdit3, suiDBComboBox1, suiDBComboBox3, suiDBCheckBox1, suiDBEdit1};

    suiDBGrid1->SetBounds(10, 62, 506, 220);
    suiDBGrid1->AddColumn(QStringLiteral("PGTO_DIAS"), QStringLiteral("Qtde.Dias"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("PGTO_DESC"), QStringLiteral("Forma de Pgto"), 200);
    suiDBGrid1->AddColumn(QStringLiteral("PGTO_TAMANHO"), QStringLiteral("Tam."), 60);
    suiDBGrid1->AddColumn(QStringLiteral("PGTO_COMBINADO"), QStringLiteral("Comb."), 50);
    suiDBGrid1->AddColumn(QStringLiteral("PGTO_VALOR"), QStringLiteral("Valor"), 90);
    tbCadastro->AfterOpen = [this](TDataSet*) {
        TField* value = tbCadastro->FieldByName(QStringLiteral("PGTO_VALOR"));
        value->DisplayFormat = QStringLiteral("###,###,##0.00");
        value->EditFormat = QStringLiteral("########0.00");
    };
    // Readers look for an empty value on tariffs that are not combined: a cleared box stores null.
    tbCadastro->BeforePost = [this](TDataSet*) {
        TField* combined = tbCadastro->FieldByName(QStringLiteral("PGTO_COMBINADO"));
        if (combined->AsString() != QLatin1String("S")) combined->Clear();
    };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClick = [this](TObject*) { UpdateStates(); };
    suiDBComboBox1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBComboBox1KeyDown(s, k, sh); };
    suiDBComboBox3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBComboBox3KeyDown(s, k, sh); };
    PlaceButtons(292);
    FinishCreate(526, 334);
}

void TcadFormasPgtoF::FormShow(TObject* Sender)
{
    TCadastroPgtoBaseF::FormShow(Sender);
    LoadPaymentForms();
    if (SaleBusiness::FatosDoRamo(PgtoSession::CompanyText("EMPRESA_RAMOATIVIDADE")).PaymentFormsPlain) {
        lblFormaPgto->SetVisible(false);
        suiDBComboBox3->SetVisible(false);
        pnlCombinado->SetVisible(false);
        suiDBGrid1->ColumnByField(QStringLiteral("PGTO_DESC"))->SetVisible(false);
        suiDBGrid1->ColumnByField(QStringLiteral("PGTO_COMBINADO"))->SetVisible(false);
        lblValor->SetLeft(170);
        suiDBEdit1->SetLeft(170);
    }
}

void TcadFormasPgtoF::LoadPaymentForms()
{
    suiDBComboBox3->Items().Clear();
    TQuery forms(db_);
    forms.SQL.Add(QStringLiteral("select distinct cad_pgto.pgto_desc from cad_pgto order by 1"));
    forms.Open();
    for (; !forms.Eof(); forms.Next())
        if (!forms.Fields(0)->IsNull()) suiDBComboBox3->Items().Add(forms.Fields(0)->AsString());
}

void TcadFormasPgtoF::NewRowDefaults()
{
    tbCadastro->FieldByName(QStringLiteral("PGTO_VALOR"))->SetAsFloat(0);
    tbCadastro->FieldByName(QStringLiteral("PGTO_COMBINADO"))->Clear();
    LoadPaymentForms();
}

void TcadFormasPgtoF::suiDBComboBox1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_DELETE) {
        Key = 0;
        if (Editing()) tbCadastro->FieldByName(QStringLiteral("PGTO_TAMANHO"))->Clear();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        suiDBEdit3->SetFocus();
    } else if (Key == VK_RETURN) {
        Key = 0;
        if (suiDBComboBox3->Visible()) suiDBComboBox3->SetFocus();
        else suiDBEdit1->SetFocus();
    }
}

void TcadFormasPgtoF::suiDBComboBox3KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_ESCAPE) return;
    Key = 0;
    suiDBComboBox1->SetFocus();
}
