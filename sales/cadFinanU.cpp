#include "sales/cadFinanU.h"

#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadFinanF::TcadFinanF(QWidget* owner, TDatabase* db)
    : TCadastroPgtoBaseF(owner, db,
                         {QStringLiteral("CAD_FINAN"), QStringLiteral("FINAN_CODIGO"), QStringLiteral("GEN_FINAN_ID"),
                          QStringLiteral("FINAN_DESCRICAO"), QStringLiteral("&Cadastrar"), QStringLiteral("&Alterar"),
                          QStringLiteral("&Salvar"), QStringLiteral("&Excluir"), QStringLiteral("&Cancelar"), false,
                          true})
{
    SetName(QStringLiteral("cadFinanF"));
    SetCaption(QStringLiteral("Taxa Financimamento"));
    const vcl::TLabels label(this, 18, 200);
    label(QStringLiteral("Descrição*"), 10, 10);
    suiDBEdit1 = new TDBEdit(this);
    suiDBEdit1->SetName(QStringLiteral("suiDBEdit1"));
    suiDBEdit1->SetCharCase(ecUpperCase);
    suiDBEdit1->SetMaxLength(50);
    suiDBEdit1->SetDataSource(dsCadastro);
    suiDBEdit1->SetDataField(QStringLiteral("FINAN_DESCRICAO"));
    suiDBEdit1->SetBounds(10, 28, 320, 24);
    label(QStringLiteral("Taxa Juros"), 340, 10);
    suiDBEdit2 = new TDBEdit(this);
    suiDBEdit2->SetName(QStringLiteral("suiDBEdit2"));
    suiDBEdit2->SetDataSource(dsCadastro);
    suiDBEdit2->SetDataField(QStringLiteral("FINAN_PORCENTAGEM"));
    suiDBEdit2->SetBounds(340, 28, 110, 24);
    label(QStringLiteral("%"), 455, 32);
    editFields_ = {suiDBEdit1, suiDBEdit2};

    suiDBGrid1->SetBounds(10, 62, 470, 220);
    suiDBGrid1->AddColumn(QStringLiteral("FINAN_CODIGO"), QStringLiteral("Cód."), 60);
    suiDBGrid1->AddColumn(QStringLiteral("FINAN_DESCRICAO"), QStringLiteral("Descrição"), 280);
    suiDBGrid1->AddColumn(QStringLiteral("FINAN_PORCENTAGEM"), QStringLiteral("Taxa %"), 90);
    tbCadastro->AfterOpen = [this](TDataSet*) {
        tbCadastro->FieldByName(QStringLiteral("FINAN_CODIGO"))->DisplayFormat = QStringLiteral("00");
        TField* rate = tbCadastro->FieldByName(QStringLiteral("FINAN_PORCENTAGEM"));
        rate->DisplayFormat = QStringLiteral("###,###,##0.00");
        rate->EditFormat = QStringLiteral("########0.00");
    };
    PlaceButtons(292);
    FinishCreate(490, 334);
}

bool TcadFinanF::DeleteRow()
{
    const int code = tbCadastro->FieldByName(QStringLiteral("FINAN_CODIGO"))->AsInteger();
    TQuery sales(db_);
    sales.SQL.Add(QStringLiteral("select NF from VENDA"));
    sales.SQL.Add(QStringLiteral("where venda_finan_codigo =:pFinan"));
    sales.ParamByName(QStringLiteral("pFinan")).SetAsInteger(code);
    sales.Open();
    if (!sales.IsEmpty()) {
        MessageDlg(QStringLiteral("Venda ") + sales.FieldByName(QStringLiteral("NF"))->AsString() +
                       QStringLiteral(" Contém esta taxa. Favor alterar a venda!"),
                   mtWarning, {mbOK});
        return false;
    }
    return TCadastroPgtoBaseF::DeleteRow();
}
