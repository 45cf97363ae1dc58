#include "catalog/CadGrupospU.h"

#include "catalog/GroupPrinters.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QPainter>

namespace {

// The mark of the default group: a green tick.
QImage DefaultGroupMark()
{
    QImage mark(16, 16, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setPen(QPen(ColorToQColor(clGreen), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(6, 11), QPoint(12, 4)}));
    return mark;
}

} // namespace

TCadGrupospF::TCadGrupospF(QWidget* owner, TDatabase* db, int station)
    : TForm(owner), db_(db ? db : dadosF->Dados),
      station_(station >= 0 ? station : dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger())
{
    setObjectName(QStringLiteral("CadGrupospF"));
    SetCaption(QStringLiteral("Grupos - Produtos"));
    SetClientSize(640, 460);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbGrupos = new TTable(db_);
    tbGrupos->TableName = QStringLiteral("GRUPO");
    tbGrupos->IndexFieldNames = QStringLiteral("GRUPO");
    dsGrupos = new TDataSource(tbGrupos);
    tbImpostos = new TTable(db_);
    tbImpostos->TableName = QStringLiteral("IMPOSTOS");
    tbImpostos->IndexFieldNames = QStringLiteral("DESCRICAO");
    dsImpostos = new TDataSource(tbImpostos);
    ImageList1 = new TImageList(16, 16);
    ImageList1->Add(DefaultGroupMark());

    const vcl::TLabels label(this, 18, 300);
    label(QStringLiteral("Nome do Grupo"), 10, 10);
    suiDBEdit3 = new TDBEdit(this);
    suiDBEdit3->SetName(QStringLiteral("suiDBEdit3"));
    suiDBEdit3->SetCharCase(ecUpperCase);
    suiDBEdit3->SetDataSource(dsGrupos);
    suiDBEdit3->SetDataField(QStringLiteral("GRUPO"));
    suiDBEdit3->SetBounds(10, 28, 440, 24);
    label(QStringLiteral("% Comissão"), 460, 10);
    suiDBEdit1 = new TDBEdit(this);
    suiDBEdit1->SetName(QStringLiteral("suiDBEdit1"));
    suiDBEdit1->SetDataSource(dsGrupos);
    suiDBEdit1->SetDataField(QStringLiteral("GRUPO_COMISSAO"));
    suiDBEdit1->SetBounds(460, 28, 170, 24);
    TComboBox** printers[] = {&suiDBComboBox3, &suiDBComboBox1, &suiDBComboBox2};
    const char* names[] = {"suiDBComboBox3", "suiDBComboBox1", "suiDBComboBox2"};
    for (int i = 0; i < 3; ++i) {
        label(QStringLiteral("Impressora %1").arg(i + 1), 10 + i * 210, 58);
        *printers[i] = new TComboBox(this);
        (*printers[i])->SetName(QString::fromLatin1(names[i]));
        (*printers[i])->SetStyle(csDropDownList);
        (*printers[i])->SetBounds(10 + i * 210, 76, 200, 24);
    }
    suiDBComboBox3->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            suiDBComboBox1->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            suiDBEdit1->SetFocus();
        }
    };
    suiDBComboBox1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            suiDBComboBox2->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            suiDBComboBox3->SetFocus();
        }
    };
    suiDBComboBox2->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            if (suiButton2->Enabled()) suiButton2->Click();
        } else if (k == VK_ESCAPE) {
            k = 0;
            suiDBComboBox1->SetFocus();
        }
    };
    DBCheckBox1 = new TCheckBox(this);
    DBCheckBox1->SetName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->SetCaption(QStringLiteral("Destacar que tem produto na impressão da entrega"));
    DBCheckBox1->SetBounds(10, 106, 420, 22);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 134, 620, 250);
    suiDBGrid1->SetDataSource(dsGrupos);
    suiDBGrid1->AddColumn(QStringLiteral("GRUPO_PADRAO"), QStringLiteral("Pd."), 30);
    suiDBGrid1->AddColumn(QStringLiteral("CODIGO_GRUPO"), QStringLiteral("Cód."), 60);
    suiDBGrid1->AddColumn(QStringLiteral("GRUPO"), QStringLiteral("Grupos"), 480);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            suiButton2->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            suiDBComboBox2->SetFocus();
        }
    };
    suiPopupMenu1 = new TPopupMenu(this);
    Definircomopadro1 = suiPopupMenu1->Add(QStringLiteral("&Definir como padrão"));
    Definircomopadro1->OnClick = [this](TObject* s) { Definircomopadro1Click(s); };
    suiPopupMenu1->OnPopup = [this](TObject* s) { suiPopupMenu1Popup(s); };
    suiDBGrid1->SetPopupMenu(suiPopupMenu1);
    label(QStringLiteral("Obs: Clique com o botão direito para definir um grupo como padrão"), 10, 388);
    // The group's tax table stays on the screen unseen; a new group takes the first one.
    lbTabelaImposto = new TLabel(this);
    lbTabelaImposto->SetCaption(QStringLiteral("Tabela de Imposto"));
    lbTabelaImposto->SetVisible(false);
    suiDBLookupComboBox1 = new TDBLookupComboBox(this);
    suiDBLookupComboBox1->SetName(QStringLiteral("suiDBLookupComboBox1"));
    suiDBLookupComboBox1->SetDataSource(dsGrupos);
    suiDBLookupComboBox1->SetDataField(QStringLiteral("COD_IMPOSTOS"));
    suiDBLookupComboBox1->SetListSource(dsImpostos);
    suiDBLookupComboBox1->SetKeyField(QStringLiteral("COD_IMPOSTOS"));
    suiDBLookupComboBox1->SetListField(QStringLiteral("DESCRICAO"));
    suiDBLookupComboBox1->SetVisible(false);

    auto button = [this](const QString& name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, name, caption, {left, 418, 130, 32});
    };
    suiButton3 = button(QStringLiteral("suiButton3"), QStringLiteral("F2 - Cadastrar"), 10);
    suiButton2 = button(QStringLiteral("suiButton2"), QStringLiteral("F3 - Alterar"), 146);
    suiButton4 = button(QStringLiteral("suiButton4"), QStringLiteral("F5 - Excluir"), 282);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    dsGrupos->OnDataChange = [this](TDataSource*, TField*) { dsGruposDataChange(); };
    dsGrupos->OnStateChange = [this](TDataSource*) { dsGruposDataChange(); };
    tbGrupos->AfterScroll = [this](TDataSet*) { tbGruposAfterScroll(); };
    tbGrupos->AfterOpen = [this](TDataSet*) { tbGruposAfterOpen(); };
    suiDBGrid1->OnDrawColumnCell = [this](TObject* s, const TRect& r, int col, TColumn* c, TGridDrawState st) {
        suiDBGrid1DrawColumnCell(s, r, col, c, st);
    };
    DoCreate();
}

TCadGrupospF::~TCadGrupospF()
{
    if (tbGrupos->Active() && tbGrupos->State() != dsBrowse) tbGrupos->Cancel();
    // The lookup and the grid let go of their sources before these go.
    suiDBLookupComboBox1->SetListSource(nullptr);
    suiDBLookupComboBox1->SetDataSource(nullptr);
    suiDBGrid1->SetDataSource(nullptr);
    delete ImageList1;
    delete dsImpostos;
    delete tbImpostos;
    delete dsGrupos;
    delete tbGrupos;
}

void TCadGrupospF::tbGruposAfterOpen()
{
    tbGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"))->DisplayFormat = QStringLiteral("00");
    TField* commission = tbGrupos->FieldByName(QStringLiteral("GRUPO_COMISSAO"));
    commission->DisplayFormat = QStringLiteral("###,###,0.00");
    commission->EditFormat = QStringLiteral("######0.00");
}

// "Pd." is blank but on the default group, which shows the mark.
void TCadGrupospF::suiDBGrid1DrawColumnCell(TObject*, const TRect& Rect, int, TColumn* Column, int)
{
    if (!Column || Column->FieldName() != QLatin1String("GRUPO_PADRAO") || !suiDBGrid1->Canvas()) return;
    TCanvas* canvas = suiDBGrid1->Canvas();
    canvas->FillRect(Rect);
    if (tbGrupos->FieldByName(QStringLiteral("GRUPO_PADRAO"))->AsString() == QLatin1String("S"))
        ImageList1->Draw(canvas, Rect.left() + (Rect.width() - ImageList1->Width()) / 2,
                         Rect.top() + (Rect.height() - ImageList1->Height()) / 2, 0);
}

bool TCadGrupospF::PerStation() const
{
    return db_->QueryValue(QStringLiteral("SELECT FIRST 1 EMPRESA_IMPGRUPOCAIXA FROM EMPRESA")).toString().trimmed() ==
           QLatin1String("S");
}

void TCadGrupospF::FillPrinterLists()
{
    const QStringList installed = TPrinter().Printers();
    for (TComboBox* c : {suiDBComboBox3, suiDBComboBox1, suiDBComboBox2}) {
        c->Items().Clear();
        c->Items().Add(catalog::kNoPrinter);
        for (auto& p : installed) c->Items().Add(p); // as the system names them: print queues match by exact name
    }
}

void TCadGrupospF::FormShow(TObject*)
{
    FillPrinterLists();
    tbGrupos->Open();
    tbImpostos->Open();
    tbGruposAfterScroll();
    dsGruposDataChange();
    if (InsertOnShow) suiButton3Click(suiButton3);
}

// The printers shown follow the group, or the group at this station; pending printer changes of
// the group left behind are dropped.
void TCadGrupospF::tbGruposAfterScroll()
{
    QStringList values{catalog::kNoPrinter, catalog::kNoPrinter, catalog::kNoPrinter};
    if (tbGrupos->Active() && !tbGrupos->IsEmpty() && tbGrupos->State() != dsInsert)
        values =
            catalog::GroupPrinters(*db_, tbGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsInteger(), station_);
    TComboBox* boxes[] = {suiDBComboBox3, suiDBComboBox1, suiDBComboBox2};
    for (int i = 0; i < 3; ++i) {
        int index = boxes[i]->Items().IndexOf(values[i]);
        if (index < 0) {
            boxes[i]->Items().Add(values[i]);
            index = boxes[i]->Items().Count() - 1;
        }
        boxes[i]->SetItemIndex(index);
    }
    DBCheckBox1->SetChecked(tbGrupos->Active() && !tbGrupos->IsEmpty() &&
                            tbGrupos->FieldByName(QStringLiteral("GRUPO_PRODUTO"))->AsInteger() == 1);
}

void TCadGrupospF::dsGruposDataChange()
{
    const TDataSetState st = tbGrupos->State();
    const bool editing = st == dsInsert || st == dsEdit;
    suiButton2->SetCaption(editing ? QStringLiteral("F4 - Salvar") : QStringLiteral("F3 - Alterar"));
    suiButton4->SetCaption(editing ? QStringLiteral("F5 - Cancelar") : QStringLiteral("F5 - Excluir"));
    for (TControl* c : std::initializer_list<TControl*>{suiDBEdit3, suiDBEdit1, suiDBComboBox3, suiDBComboBox1,
                                                        suiDBComboBox2, DBCheckBox1})
        c->SetEnabled(editing);
    suiDBGrid1->SetEnabled(!editing);
    suiButton3->SetEnabled(!editing);
    const bool rows = editing || (tbGrupos->Active() && !tbGrupos->IsEmpty());
    suiButton2->SetEnabled(rows);
    suiButton4->SetEnabled(rows);
}

void TCadGrupospF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    const bool saveCaption = suiButton2->Caption() == QLatin1String("F4 - Salvar");
    if (Key == VK_F2 && suiButton3->Enabled()) {
        Key = 0;
        suiButton3->Click();
    } else if (Key == VK_F3 && suiButton2->Enabled() && !saveCaption) {
        Key = 0;
        suiButton2->Click();
    } else if (Key == VK_F4 && !Shift.Contains(ssAlt)) {
        Key = 0;
        if (suiButton2->Enabled() && saveCaption) suiButton2->Click();
    } else if (Key == VK_F5 && suiButton4->Enabled()) {
        Key = 0;
        suiButton4->Click();
    }
}

void TCadGrupospF::suiButton3Click(TObject*)
{
    tbGrupos->Append();
    tbGrupos->FieldByName(QStringLiteral("GRUPO_PRODUTO"))->SetAsInteger(0);
    tbGrupos->FieldByName(QStringLiteral("GRUPO_COMISSAO"))->SetAsFloat(0);
    const QVariant lowest = db_->QueryValue(QStringLiteral("SELECT MIN(COD_IMPOSTOS) FROM IMPOSTOS"));
    tbGrupos->FieldByName(QStringLiteral("COD_IMPOSTOS"))->SetAsInteger(lowest.isNull() ? 0 : lowest.toInt());
    int code = 0;
    if (dadosF && db_ == dadosF->Dados) {
        dadosF->qryAutoGrupo->Close();
        dadosF->qryAutoGrupo->Open();
        code = dadosF->qryAutoGrupo->FieldByName(QStringLiteral("NOVOID"))->AsInteger();
        dadosF->qryAutoGrupo->Close();
    } else {
        code = int(db_->GenId(QStringLiteral("GEN_GRUPO_ID")));
    }
    tbGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"))->SetAsInteger(code > 0 ? code : 1);
    for (const char* f : {"GRUPO_IMPRESSORA", "GRUPO_IMPRESSORA2", "GRUPO_IMPRESSORA3"})
        tbGrupos->FieldByName(QString::fromLatin1(f))->SetAsString(catalog::kNoPrinter);
    tbGruposAfterScroll();
    suiDBEdit3->SetFocus();
}

// Printers per station go to this station's row once the group is stored; the group's own
// columns are left as they were.
void TCadGrupospF::StorePrinters(int group)
{
    const QStringList values{suiDBComboBox3->Text(), suiDBComboBox1->Text(), suiDBComboBox2->Text()};
    if (group == 0) return; // a printer row is never stored without its group
    const QVariant key = db_->QueryValue(
        QStringLiteral("SELECT IMPGRUPO_CODIGO FROM CAD_IMPGRUPO WHERE CODIGO_GRUPO = ? AND ECF_CODIGO = ?"),
        {group, station_});
    if (key.isValid())
        db_->ExecSQL(
            QStringLiteral("UPDATE CAD_IMPGRUPO SET GRUPO_IMPRESSORA = ?, GRUPO_IMPRESSORA2 = ?, GRUPO_IMPRESSORA3 = ? "
                           "WHERE IMPGRUPO_CODIGO = ?"),
            {values[0], values[1], values[2], key});
    else
        db_->ExecSQL(
            QStringLiteral("INSERT INTO CAD_IMPGRUPO (IMPGRUPO_CODIGO, CODIGO_GRUPO, ECF_CODIGO, GRUPO_IMPRESSORA, "
                           "GRUPO_IMPRESSORA2, GRUPO_IMPRESSORA3) VALUES (?, ?, ?, ?, ?, ?)"),
            {qint64(db_->GenId(QStringLiteral("GEN_IMPGRUPO_ID"))), group, station_, values[0], values[1], values[2]});
}

void TCadGrupospF::suiButton2Click(TObject*)
{
    if (suiButton2->Caption() == QLatin1String("F3 - Alterar")) {
        tbGrupos->Edit();
        suiDBEdit3->SetFocus();
        return;
    }
    suiDBEdit3->UpdateRecord();
    suiDBEdit1->UpdateRecord();
    if (tbGrupos->FieldByName(QStringLiteral("GRUPO"))->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Favor Preencher os Campos Obrigatórios!"), mtWarning, {mbOK});
        suiDBEdit3->SetFocus();
        return;
    }
    tbGrupos->FieldByName(QStringLiteral("GRUPO_PRODUTO"))->SetAsInteger(DBCheckBox1->Checked() ? 1 : 0);
    const bool perStation = PerStation();
    if (!perStation) {
        const char* columns[] = {"GRUPO_IMPRESSORA", "GRUPO_IMPRESSORA2", "GRUPO_IMPRESSORA3"};
        TComboBox* boxes[] = {suiDBComboBox3, suiDBComboBox1, suiDBComboBox2};
        for (int i = 0; i < 3; ++i)
            tbGrupos->FieldByName(QString::fromLatin1(columns[i]))->SetAsString(boxes[i]->Text());
    }
    const int code = tbGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsInteger();
    tbGrupos->Post();
    if (perStation) StorePrinters(code);
    SavedGroupCode = code;
    if (!StayOpenAfterSave) {
        SetModalResult(mrOk);
        Close();
    }
}

void TCadGrupospF::suiButton4Click(TObject*)
{
    if (suiButton4->Caption() == QLatin1String("F5 - Cancelar")) {
        tbGrupos->Cancel();
        tbGruposAfterScroll();
        return;
    }
    const int code = tbGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsInteger();
    if (code < 1) {
        MessageDlg(QStringLiteral("Grupo padrão do sistema. Não pode ser excluído!"), mtWarning, {mbOK});
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    const QVariant product =
        db_->QueryValue(QStringLiteral("SELECT FIRST 1 NOME_PRODUTO FROM PRODUTOS WHERE CODIGO_GRUPO = ?"), {code});
    if (product.isValid()) {
        MessageDlg(product.toString() + QStringLiteral(" Contém este grupo. Favor alterar o grupo do produto!"),
                   mtWarning, {mbOK});
        return;
    }
    tbGrupos->Delete();
    MessageDlg(QStringLiteral("Grupo excluído com sucesso!"), mtInformation, {mbOK});
}

void TCadGrupospF::suiPopupMenu1Popup(TObject*)
{
    const bool isDefault = !tbGrupos->Active() || tbGrupos->IsEmpty() ||
                           tbGrupos->FieldByName(QStringLiteral("GRUPO_PADRAO"))->AsString() == QLatin1String("S");
    Definircomopadro1->SetCaption(isDefault ? QStringLiteral("&Remover do padrão")
                                            : QStringLiteral("&Definir como padrão"));
}

void TCadGrupospF::Definircomopadro1Click(TObject*)
{
    if (!tbGrupos->Active() || tbGrupos->IsEmpty()) return;
    const int code = tbGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsInteger();
    const bool wasDefault = tbGrupos->FieldByName(QStringLiteral("GRUPO_PADRAO"))->AsString() == QLatin1String("S");
    {
        TTransactionGuard guard(db_, QStringLiteral("grupo padrão"));
        db_->ExecSQL(QStringLiteral("UPDATE GRUPO SET GRUPO_PADRAO = 'N'"));
        if (!wasDefault)
            db_->ExecSQL(QStringLiteral("UPDATE GRUPO SET GRUPO_PADRAO = 'S' WHERE CODIGO_GRUPO = ?"), {code});
        guard.Commit();
    }
    tbGrupos->Refresh();
    tbGrupos->Locate(QStringLiteral("CODIGO_GRUPO"), code);
}
