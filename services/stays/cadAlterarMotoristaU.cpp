/*
 * Edits the two drivers of a rental line, their vehicles and its commission type, and writes them
 * in one call on save. The constructor loads the line and the lists, shows the stored choices and
 * only then connects the events. Picking a driver replaces the vehicle on that side, while typing
 * in a vehicle field opens the vehicle search. The codes to save live in the lists and in
 * veicEntrega_ and veicRetirada_, with the edits holding just the text.
 */
#include "services/stays/cadAlterarMotoristaU.h"

#include "people/PeopleCommon.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/RentalDrivers.h"

namespace AltMotR = cadInformaMotoristaRules;

namespace {

// Items go in list order, so a combo index is also the index in the list it was filled from;
// Codigo and the commission lookups depend on that.
void AltMotPreenche(TComboBox* cb, const QStringList& itens, int escolhido)
{
    cb->Items().Clear();
    for (const QString& s : itens) cb->Items().Add(s);
    cb->SetItemIndex(escolhido);
}

int AltMotIndice(const AltMotR::TLista& lista, int codigo)
{
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].first == codigo) return int(i);
    // -1 leaves the combo with nothing selected, as for a line whose driver is not in the list.
    return -1;
}

QStringList AltMotNomes(const AltMotR::TLista& lista)
{
    QStringList out;
    for (const auto& p : lista) out << p.second;
    return out;
}

} // namespace

TcadAlterarMotoristaF::TcadAlterarMotoristaF(QWidget* owner, TDatabase* db, int venda, int item, int motoristaEntrega,
                                             int motoristaRetirada)
    : TForm(owner), db_(PeopleCommon::DatabaseOr(db)), venda_(venda), item_(item)
{
    SetName(QStringLiteral("cadAlterarMotoristaF"));
    SetCaption(QStringLiteral("Alterar"));
    SetPosition(poScreenCenter);
    auto lista = [this](const char* nome, const QString& rotulo, int top) {
        vcl::MakeLabel(this, rotulo, {12, top, 220, 18});
        auto* cb = new TComboBox(this);
        cb->SetName(QLatin1String(nome));
        cb->SetStyle(csDropDownList);
        cb->SetBounds(12, top + 20, 260, 24);
        return cb;
    };
    auto veiculo = [this](const char* nome, int top) {
        vcl::MakeLabel(this, QStringLiteral("Veículo"), {284, top, 220, 18});
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(nome));
        e->SetBounds(284, top + 20, 260, 24);
        return e;
    };
    cbMotoristaEntrega = lista("cbMotoristaEntrega", QStringLiteral("Motorista Entrega"), 12);
    edtVeiculoEntrega = veiculo("edtVeiculoEntrega", 12);
    cbMotoristaRetirada = lista("cbMotoristaRetirada", QStringLiteral("Motorista Retirou"), 64);
    edtVeiculoRetirada = veiculo("edtVeiculoRetirada", 64);
    cbComissao = lista("cbComissao", QStringLiteral("Comissão diferenciada"), 116);
    lblValorComissao = vcl::MakeLabel(this, QStringLiteral("0,00"), {284, 140, 120, 18});
    lblValorComissao->SetName(QStringLiteral("lblValorComissao"));
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("&Salvar"));
    btnSalvar->SetBounds(444, 176, 100, 30);

    AltMotR::TLinha linha;
    // A line that cannot be read is reset to an empty one, so no half-read value reaches the
    // controls.
    if (!AltMotR::LeLinha(*db_, venda, item, linha)) linha = {};
    // The codes passed in only shape the lists; the selected entries come from the line just read.
    entrega_ = AltMotR::Motoristas(*db_, motoristaEntrega);
    retirada_ = AltMotR::Motoristas(*db_, motoristaRetirada);
    tipos_ = AltMotR::TiposComissao(*db_);
    AltMotPreenche(cbMotoristaEntrega, AltMotNomes(entrega_), AltMotIndice(entrega_, linha.Motorista));
    AltMotPreenche(cbMotoristaRetirada, AltMotNomes(retirada_), AltMotIndice(retirada_, linha.Motorista2));
    QStringList nomesTipos;
    int tipo = -1;
    for (size_t i = 0; i < tipos_.size(); ++i) {
        nomesTipos << tipos_[i].Descricao;
        if (tipos_[i].Codigo == linha.ComissaoTipo) tipo = int(i);
    }
    AltMotPreenche(cbComissao, nomesTipos, tipo);
    // The stored vehicles are shown here rather than those tied to the drivers, since a line may
    // carry a different one.
    MostraVeiculo(false, linha.VeiculoEntrega);
    MostraVeiculo(true, linha.VeiculoRetirada);
    AtualizaValor();

    // Connected after the initial fill: a driver event during loading would replace the line's
    // stored vehicle with the driver's.
    cbMotoristaEntrega->OnChange = [this](TObject*) { MotoristaChange(false); };
    cbMotoristaRetirada->OnChange = [this](TObject*) { MotoristaChange(true); };
    cbComissao->OnChange = [this](TObject*) { AtualizaValor(); };
    edtVeiculoEntrega->OnChange = [this](TObject*) { VeiculoChange(false); };
    edtVeiculoRetirada->OnChange = [this](TObject*) { VeiculoChange(true); };
    // Delete empties the given driver combo, which a drop-down list offers no typing to do.
    // MotoristaChange is called directly because setting the index in code does not count as a
    // user change.
    auto apaga = [this](TComboBox* alvo) {
        return [this, alvo](TObject*, Word& k, TShiftState) {
            if (k != VK_DELETE) return;
            k = 0;
            alvo->SetItemIndex(-1);
            MotoristaChange(alvo == cbMotoristaRetirada);
        };
    };
    cbMotoristaEntrega->OnKeyDown = apaga(cbMotoristaEntrega);
    cbComissao->OnKeyDown = apaga(cbMotoristaEntrega);
    cbMotoristaRetirada->OnKeyDown = apaga(cbMotoristaRetirada);
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    SetClientSize(556, 218);
    DoCreate();
}

// Gives 0 when nothing is selected or the index falls outside the list, so callers need no check
// of their own.
int TcadAlterarMotoristaF::Codigo(const AltMotR::TLista& lista, const TComboBox* cb) const
{
    const int i = cb->ItemIndex();
    return i >= 0 && i < int(lista.size()) ? lista[size_t(i)].first : 0;
}

// Shows a vehicle and stores its code together. A code of 0 or less, or one with no text, gives an
// empty field and -1, so the stored code never names a vehicle that is not displayed.
void TcadAlterarMotoristaF::MostraVeiculo(bool retirada, int codigo)
{
    const QString texto = codigo > 0 ? AltMotR::TextoVeiculo(*db_, codigo) : QString();
    (retirada ? veicRetirada_ : veicEntrega_) = texto.isEmpty() ? -1 : codigo;
    // Marks the text change as the dialog's own; otherwise VeiculoChange would open the search in
    // response to it.
    quiet_ = true;
    (retirada ? edtVeiculoRetirada : edtVeiculoEntrega)->SetText(texto);
    quiet_ = false;
}

// With no driver selected the lookup runs with code 0. The vehicle is replaced even if the user
// had picked another by hand.
void TcadAlterarMotoristaF::MotoristaChange(bool retirada)
{
    const int motorista = retirada ? Codigo(retirada_, cbMotoristaRetirada) : Codigo(entrega_, cbMotoristaEntrega);
    MostraVeiculo(retirada, AltMotR::VeiculoDoMotorista(*db_, motorista));
    AtualizaValor();
}

// Runs on each edit by the user: clearing the field drops the vehicle, and any other text opens
// the search starting from what was typed.
void TcadAlterarMotoristaF::VeiculoChange(bool retirada)
{
    if (quiet_) return;
    TEdit* e = retirada ? edtVeiculoRetirada : edtVeiculoEntrega;
    int& escolhido = retirada ? veicRetirada_ : veicEntrega_;
    if (e->Text().trimmed().isEmpty()) {
        escolhido = -1;
        return;
    }
    TcadBuscaVeiculoF busca(this, db_);
    busca.suiEdit1->SetText(e->Text());
    busca.ShowModal();
    // Code and text both come from the search, which keeps the pair in step; quiet_ stops the new
    // text from opening the search again.
    escolhido = busca.VehicleCode;
    quiet_ = true;
    e->SetText(busca.VehicleText);
    quiet_ = false;
}

// The value depends on the commission type and the delivery driver; the pickup driver plays no
// part. No type selected is passed as 0.
void TcadAlterarMotoristaF::AtualizaValor()
{
    const int i = cbComissao->ItemIndex();
    const int tipo = i >= 0 && i < int(tipos_.size()) ? tipos_[size_t(i)].Codigo : 0;
    lblValorComissao->SetCaption(AltMotR::ValorComissao(tipos_, tipo, Codigo(entrega_, cbMotoristaEntrega)));
}

void TcadAlterarMotoristaF::btnSalvarClick(TObject*)
{
    const int i = cbComissao->ItemIndex();
    // Absent choices travel as 0 for a driver or the commission type and as -1 for a vehicle.
    RentalDrivers::TDriverCorrection c;
    c.Line = {venda_, item_};
    c.DeliveryDriver = Codigo(entrega_, cbMotoristaEntrega);
    c.PickupDriver = Codigo(retirada_, cbMotoristaRetirada);
    c.DeliveryVehicle = veicEntrega_;
    c.PickupVehicle = veicRetirada_;
    c.CommissionType = i >= 0 && i < int(tipos_.size()) ? tipos_[size_t(i)].Codigo : 0;
    RentalDrivers::CorrectDrivers(*db_, c);
    Saved = true;
    SetModalResult(mrOk);
}
