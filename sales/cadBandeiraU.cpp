/*
 * Builds the card-brand form on the base form TCadastroPgtoBaseF. The constructor hands the base
 * the table, key, generator, description column and button captions, then adds four bound edits
 * and the grid's columns and key handlers. The two overrides fill in a new row and turn a database
 * error during a delete into a warning.
 */
#include "sales/cadBandeiraU.h"

#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadBandeiraF::TcadBandeiraF(QWidget* owner, TDatabase* db)
    : TCadastroPgtoBaseF(
          owner, db,
          {QStringLiteral("CAD_BANDEIRA"), QStringLiteral("BANDEIRA_CODIGO"), QStringLiteral("GEN_BANDEIRA_ID"),
           QStringLiteral("BANDEIRA_DESCRICAO"), QStringLiteral("F2 - Cadastrar"), QStringLiteral("F3 - Alterar"),
           QStringLiteral("F3 - Salvar"), QStringLiteral("F4 - Excluir"), QStringLiteral("F4 - Cancelar"), true, true})
{
    SetName(QStringLiteral("cadBandeiraF"));
    SetCaption(QStringLiteral("Bandeiras"));
    // Places a label and, 18 pixels below it, an edit of the same left and width bound to
    // dsCadastro, so the base constructor must have created that data source already.
    auto edit = [this](const char* name, const QString& caption, const char* field, int left, int width) {
        vcl::MakeLabel(this, caption, {left, 10, width, 18});
        return vcl::MakeBound<TDBEdit>(this, QLatin1String(name), dsCadastro, QLatin1String(field),
                                       {left, 28, width, 24});
    };
    suiDBEdit3 = edit("suiDBEdit3", QStringLiteral("Nome da Baneira*"), "BANDEIRA_DESCRICAO", 10, 220);
    suiDBEdit3->SetCharCase(ecUpperCase);
    suiDBEdit3->SetMaxLength(100);
    suiDBEdit1 = edit("suiDBEdit1", QStringLiteral("Taxa Débito"), "BANDEIRA_TX_DEBITO", 240, 80);
    suiDBEdit2 = edit("suiDBEdit2", QStringLiteral("Taxa Crédito"), "BANDEIRA_TX_CREDITO", 330, 80);
    suiDBEdit4 = edit("suiDBEdit4", QStringLiteral("Dias p/ Receb."), "BANDEIRA_DIAS", 420, 60);
    editFields_ = {suiDBEdit3, suiDBEdit1, suiDBEdit2, suiDBEdit4};

    suiDBGrid1->SetBounds(10, 62, 470, 220);
    suiDBGrid1->AddColumn(QStringLiteral("BANDEIRA_CODIGO"), QStringLiteral("Código"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("BANDEIRA_DESCRICAO"), QStringLiteral("Bandeiras"), 360);
    // Set after the open, when the key field can be looked up. Code 7 shows as 07; a code of three
    // digits shows in full.
    tbCadastro->AfterOpen = [this](TDataSet*) {
        tbCadastro->FieldByName(QStringLiteral("BANDEIRA_CODIGO"))->DisplayFormat = QStringLiteral("00");
    };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    PlaceButtons(292);
    FinishCreate(490, 334);
}

void TcadBandeiraF::NewRowDefaults()
{
    // A new brand starts with both fees at 0 instead of null, and with three days to receipt.
    tbCadastro->FieldByName(QStringLiteral("BANDEIRA_TX_DEBITO"))->SetAsFloat(0);
    tbCadastro->FieldByName(QStringLiteral("BANDEIRA_TX_CREDITO"))->SetAsFloat(0);
    tbCadastro->FieldByName(QStringLiteral("BANDEIRA_DIAS"))->SetAsInteger(3);
}

bool TcadBandeiraF::DeleteRow()
{
    // Read before the delete, because the error path reopens the table and needs the key to return
    // to this row.
    const QVariant key = tbCadastro->FieldByName(QStringLiteral("BANDEIRA_CODIGO"))->Value();
    try {
        return TCadastroPgtoBaseF::DeleteRow();
    } catch (const EDatabaseError&) {
        // A sale still names the brand: the row stays.
        Reopen(key);
        // Only database errors end here; another exception goes on to the caller. The false
        // reports that the row was not deleted.
        MessageDlg(QStringLiteral("Impossível excluir. Baidera relacionada em outras telas!"), mtWarning, {mbOK});
        return false;
    }
}

void TcadBandeiraF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_DELETE || !Editing()) return;
    // Cleared before the click so that the grid does not act on the same keystroke.
    Key = 0;
    btnExcluirClick(nullptr);
}

void TcadBandeiraF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    // Enter, Escape, Backspace and other unprintable keys start no search, nor does a key pressed
    // while the table is closed.
    if (!Key.isPrint() || !tbCadastro->Active()) return;
    tbCadastro->Locate(QStringLiteral("BANDEIRA_DESCRICAO"), QString(Key),
                       TLocateOptions{loCaseInsensitive, loPartialKey});
}
