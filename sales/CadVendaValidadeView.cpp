/*
 * Keeps the validity date and the validity in days in step: leaving either edit writes the other
 * through the CadVendaDatasRules functions, and the calendar offers a day to pick. No value is
 * held here; everything is read from and written to header_. The handlers that write go on only
 * when header_ is active and editing_() is true. Ui is filled once, in the constructor.
 */
#include "sales/CadVendaValidadeView.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/FormFile.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTela.h"

#include <QPoint>

#include <cmath>

namespace CadVendaValidade {

namespace {

namespace DR = CadVendaDatasRules;

// The text of a date edit with nothing typed. The comparisons are exact, so it must match the
// edit's mask blank for blank.
const QString kEmptyDateMask = QStringLiteral("  /  /  ");

template <class T> void Find(const QObject& owner, T*& field, const char* name)
{
    vcl::AssignField(field, vcl::detail::FindFormObject(owner, name), name, name);
}

} // namespace

void TUi::Setup(const QObject& owner)
{
    Find(owner, suiDBEdit8, "suiDBEdit8");
    Find(owner, suiDBEdit15, "suiDBEdit15");
    Find(owner, MonthCalendar2, "MonthCalendar2");
}

TView::TView(const QObject& owner, TDataSet* header, std::function<bool()> editing)
    : header_(header), editing_(std::move(editing))
{
    Ui.Setup(owner);
}

void TView::DataEntrou()
{
    if (!header_->Active() || CampoTexto(header_, "ENTRADA_SAIDA") == CadVendaRules::Valor::Entrada) return;
    TMonthCalendar* calendar = Ui.MonthCalendar2;
    // SetBounds works in the coordinates of the calendar's parent, so the edit's lower left
    // corner, 2 pixels further down, is mapped there. mapTo needs that parent to be an ancestor of
    // the edit.
    const QPoint below =
        Ui.suiDBEdit8->Widget()->mapTo(calendar->Widget()->parentWidget(), QPoint(0, Ui.suiDBEdit8->Height() + 2));
    calendar->SetBounds(below.x(), below.y(), calendar->Width(), calendar->Height());
    calendar->SetDate(CadVendaItensDados::DiaDoCalendario(header_->FindField(Ui.suiDBEdit8->DataField()), rtl::Date()));
    calendar->SetVisible(true);
    calendar->Widget()->raise();
}

void TView::DiaEscolhido()
{
    if (!header_->Active() || !editing_()) return;
    // floor drops any time of day before the eight hours are added: 45000.6 becomes 45000.333.
    CadVendaCabecalhoEscrita::GravaColuna(*header_, Ui.suiDBEdit8->DataField(),
                                          std::floor(Ui.MonthCalendar2->Date()) + 8.0 / 24.0);
    Ui.MonthCalendar2->SetVisible(false);
    CadVendaTela::Foco(Ui.suiDBEdit8);
    ::SelectNext(Ui.suiDBEdit8);
}

void TView::DataSaiu()
{
    // Hidden before the check, so the calendar also goes away when the header is not being edited.
    Ui.MonthCalendar2->SetVisible(false);
    if (!header_->Active() || !editing_()) return;
    CadVendaCabecalhoEscrita::Grava(*header_, DR::DiasAoSair(header_, Ui.suiDBEdit8->Text() == kEmptyDateMask));
}

void TView::DiasSaiu()
{
    if (!header_->Active() || !editing_()) return;
    CadVendaCabecalhoEscrita::Grava(*header_, DR::DataAoSair(header_));
}

void TView::Tecla(bool onDate, uint16_t& key)
{
    // Backspace clears only from an empty date; in the days edit this is false and Backspace keeps
    // its usual effect.
    const bool emptyMask = onDate && Ui.suiDBEdit8->Text() == kEmptyDateMask;
    if (!(key == VK_DELETE || (key == VK_BACK && emptyMask)) || !header_->Active() || !editing_()) return;
    key = 0;
    for (const TDBEdit* edit : {Ui.suiDBEdit8, Ui.suiDBEdit15})
        CadVendaCabecalhoEscrita::GravaColuna(*header_, header_->FieldByName(edit->DataField())->FieldName(),
                                              QVariant());
    ::SelectNext(onDate ? Ui.suiDBEdit8 : Ui.suiDBEdit15);
}

} // namespace CadVendaValidade
