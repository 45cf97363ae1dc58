/*
 * Shows and edits three observation lines of the single settings row through controls bound to a
 * filtered table. The constructor builds the table, its source and the edits; FormShow opens the
 * table and puts the row in edit or insert state, which BitBtn1Click relies on when it posts.
 * Cancelling just closes the form, and the destructor closes the table with whatever is still
 * pending.
 */
#include "core/cadConfigU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

TcadConfigF* cadConfigF = nullptr;

// Members are destroyed in reverse order, so the source goes before the table it points at.
struct TcadConfigF::Owned {
    std::unique_ptr<TTable> table;
    std::unique_ptr<TDataSource> source;
};

TcadConfigF::TcadConfigF(QWidget* owner, TdadosF* dados) : TForm(owner), owned_(new Owned)
{
    setObjectName(QStringLiteral("cadConfigF"));
    SetCaption(QStringLiteral("Configuração de observações do boleto"));
    SetClientSize(520, 170);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);

    // With dados null the global dadosF must already exist, since it is dereferenced here.
    owned_->table = std::make_unique<TTable>((dados ? dados : dadosF)->Dados);
    tbConfiguracoes = owned_->table.get();
    tbConfiguracoes->Name = QStringLiteral("tbConfiguracoes");
    tbConfiguracoes->TableName = QStringLiteral("CONFIGURACOES");
    tbConfiguracoes->SetFilter(QStringLiteral("COD_CONFIGURACAO=1"));
    tbConfiguracoes->SetFiltered(true);
    owned_->source = std::make_unique<TDataSource>(tbConfiguracoes);
    dsConfiguracoes = owned_->source.get();

    // Pointers to the members let one loop fill them: i = 2 makes the label Linha3, binds
    // BOLETO_OBS_L3 and stores the edit in DBEdit3, 72 pixels below the first.
    TDBEdit** edits[] = {&DBEdit1, &DBEdit2, &DBEdit3};
    for (int i = 0; i < 3; ++i) {
        auto* label = new TLabel(this);
        label->SetCaption(QStringLiteral("Linha%1").arg(i + 1));
        label->SetBounds(12, 16 + i * 36, 60, 20);
        TDBEdit* e = new TDBEdit(this);
        e->SetName(QStringLiteral("DBEdit%1").arg(i + 1));
        e->SetCharCase(ecUpperCase);
        e->SetDataSource(dsConfiguracoes);
        e->SetDataField(QStringLiteral("BOLETO_OBS_L%1").arg(i + 1));
        e->SetBounds(76, 12 + i * 36, 432, 26);
        *edits[i] = e;
    }
    BitBtn1 = new TButton(this);
    BitBtn1->SetName(QStringLiteral("BitBtn1"));
    BitBtn1->SetCaption(QStringLiteral("&OK"));
    BitBtn1->SetBounds(308, 124, 96, 32);
    BitBtn2 = new TButton(this);
    BitBtn2->SetName(QStringLiteral("BitBtn2"));
    BitBtn2->SetCaption(QStringLiteral("&Cancelar"));
    BitBtn2->SetBounds(412, 124, 96, 32);

    OnShow = [this](TObject* s) { FormShow(s); };
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
    cadConfigF = this;
    DoCreate();
}

TcadConfigF::~TcadConfigF()
{
    // A newer form may have taken the global over, so it is cleared only when it still points
    // here.
    if (cadConfigF == this) cadConfigF = nullptr;
    // The edits let go of the source before it goes.
    for (TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3}) e->SetDataSource(nullptr);
    try {
        tbConfiguracoes->Close(); // a pending edit goes with the form
    } catch (...) {
        // A destructor must not throw; the edit is dropped with the form.
    }
    delete owned_;
}

void TcadConfigF::FormShow(TObject*)
{
    tbConfiguracoes->Open();
    if (tbConfiguracoes->IsEmpty()) {
        // The row is made with every database; one deleted since comes back with its key.
        tbConfiguracoes->Append();
        // The key must be 1, or the new row would fall outside the table's filter.
        tbConfiguracoes->FieldByName(QStringLiteral("COD_CONFIGURACAO"))->SetAsInteger(1);
    } else {
        tbConfiguracoes->Edit();
    }
    DBEdit1->SetFocus();
}

void TcadConfigF::BitBtn1Click(TObject*)
{
    tbConfiguracoes->Post();
    Close();
}

void TcadConfigF::BitBtn2Click(TObject*) { Close(); }
