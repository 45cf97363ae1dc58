// The point-of-sale screen's small handlers beside the line posting: the service number of a
// paying sale, the rights marks, the focus after a sale is loaded, the sale number and the table's
// free mark.

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PdvNumeracao.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosSellerList.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesFoco.h"
#include "pos/cadVendaMercadoRulesSenha.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

#include <QPainter>
#include <QTimer>

using namespace cadVendaMercadoRules;
namespace D = cadVendaMercadoDados;
namespace TMD = cadVendaMercadoMesasDados;

namespace {

using F = TcadVendaMercadoF;
// The members bound to the controls of cadVendaMercadoUSenha.dfm.
const vcl::TFieldEntry<F> kServiceComponents[] = {
    VCL_FIELD(F, Panel43), VCL_FIELD(F, Image3), VCL_FIELD(F, Panel44), VCL_FIELD(F, Image5), VCL_FIELD(F, Timer2),
};

// A small padlock, drawn once: the mark of a function the user may not use.
QImage LockPicture()
{
    QImage img(15, 15, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.6));
    p.drawArc(QRectF(4, 1.5, 7, 8), 0, 180 * 16);
    p.drawLine(QPointF(4, 5.5), QPointF(4, 7));
    p.drawLine(QPointF(11, 5.5), QPointF(11, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0xA8, 0x00));
    p.drawRoundedRect(QRectF(2, 7, 11, 7), 1.5, 1.5);
    return img;
}

} // namespace

void TcadVendaMercadoF::CreateServiceComponents()
{
    // The marks sit at the top right corner of the item panel: the cash register, then receivables.
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/pos/cadVendaMercadoUSenha.dfm"));
    vcl::BindFields(*this, kServiceComponents);
    Image3->Picture().Assign(LockPicture());
    Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
    FlatButton19->OnClick = [this](TObject* s) { FlatButton19Click(s); };
}

// ---- Service number -----------------------------------------------------------------------------

// A paying sale gets the next service number of the day: per cash register, or per table group
// when the station shares its tables; numbers start at 20 each day. The store that gives it runs
// in one transaction that first locks the number's row (committed by the after-post).
void TcadVendaMercadoF::SenhaPainel()
{
    if (!dadosF) return;
    if (TMD::GiveServiceNumber(
            *BancoDefault, *tbVendaMercado,
            {dadosF->ServiceNumberPanel, dadosF->ServiceNumberTicket, dadosF->TablesPerRegister, StationEcf()},
            rtl::Now(), serviceNumberStore_))
        // A store that fails leaves the dataset without its after-post: the transaction ends at the
        // next turn of the event loop all the same.
        QTimer::singleShot(0, this, [this] { serviceNumberStore_.reset(); });
    ShowServiceNumber();
}

void TcadVendaMercadoF::ShowServiceNumber()
{
    if (!dadosF || (!dadosF->ServiceNumberPanel && !dadosF->ServiceNumberTicket)) return;
    Label9->SetCaption(ServiceNumberCaption(dadosF->ServiceNumberPanel,
                                            tbVendaMercado->FieldByName(QStringLiteral("SENHA_PAINEL"))->AsInteger()));
    Label9->SetVisible(true);
}

SaleLines::TColumns TcadVendaMercadoF::HeaderPostColumns() const
{
    return HeaderPostColumns(!tbVendaMercado->FieldByName(QStringLiteral("DT_VENDA"))->IsNull());
}

SaleLines::TColumns TcadVendaMercadoF::HeaderPostColumns(bool dated) const
{
    return cadVendaMercadoPlanos::HeaderPostColumns(dated, rtl::DateTimeToQDateTime(rtl::Now()),
                                                    dadosF ? dadosF->UserCode : 0, StationEcf(),
                                                    dadosF ? dadosF->TablesPerRegister : 0);
}

std::function<SaleLines::TColumns(TDatabase&, const SaleLines::TSaleTotals&)>
TcadVendaMercadoF::HeaderColumnsAfterLine(bool posted, const SaleLines::TColumns& edited, THeaderWrite& out) const
{
    // Read before the line's transaction: inside it the columns come from these values alone.
    return cadVendaMercadoPlanos::HeaderWriterAfterLine(
        {posted, dadosF && dadosF->ServiceNumberPanel, dadosF && dadosF->ServiceNumberTicket,
         tbVendaMercado->FieldByName(QStringLiteral("SENHA_PAINEL"))->AsInteger(), HeaderPostColumns(),
         dadosF ? dadosF->TablesPerRegister : 0, StationEcf(), rtl::DateTimeToQDateTime(rtl::Now()), edited},
        out.Columns);
}

void TcadVendaMercadoF::tbVendaMercadoAfterPost(TDataSet* d)
{
    TMD::CommitServiceNumber(serviceNumberStore_);
    tbVendaMercadoCalcFields(d);
}

void TcadVendaMercadoF::tbVendaMercadoCalcFields(TDataSet* d)
{
    cadVendaMercadoCabecalho::ShowStoredNf(*BancoDefault, *d);
}

// ---- Rights marks -------------------------------------------------------------------------------

void TcadVendaMercadoF::ColocaChave()
{
    if (!dadosF || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty()) return;
    const TRightsMarks m = RightsMarks(UserRight(QStringLiteral("CAIXA")), UserRight(QStringLiteral("RECEBER")));
    // At the panel's top right corner as it is laid out now.
    ApplyLook(cadVendaMercadoPlanos::RightsMarksLook(m.Cash, m.Receivables, Panel14->Width()));
    Panel43->raise();
    Panel44->raise();
    Image5->Picture().Assign(m.Receivables ? Image3->Picture().Image() : QImage());
}

// ---- Focus after a sale is loaded ---------------------------------------------------------------

void TcadVendaMercadoF::Timer2Timer(TObject*)
{
    Timer2->SetEnabled(false);
    suiDBEdit1->SetEnabled(true);
    const TLoadFocus focus = LoadFocus(PosHeaderWriter::Changing(*tbVendaMercado), Panel27->Visible(),
                                       Empresa(QStringLiteral("SOMENTEMESA")), suiDBEdit1->Text().trimmed());
    if (focus == TLoadFocus::None) return;
    const vcl::TMutedEvent detached(suiDBEdit1->OnExit);
    FocusAfterLoad(focus);
}

void TcadVendaMercadoF::FocusAfterLoad(TLoadFocus focus)
{
    switch (focus) {
    case TLoadFocus::Phone:
        vcl::SetColor(clWhite, suiDBEdit1, suiEdit1);
        Delivery->suiDBEdit6->SetFocus();
        return;
    case TLoadFocus::TableField: FocusTableField(); return;
    case TLoadFocus::Delivery: Panel27->SetFocus(); return;
    case TLoadFocus::SellerList: Sellers->ShowList(); return;
    default: break;
    }
    // The entry fields, as the entry's own focus rule names them.
    const TLoadFocusField field = LoadFocusField(focus);
    TControl* control = EntryControl(field.Target);
    if (!control) return;
    control->SetFocus();
    if (field.Marked) control->SetColor(clYellow);
    if (auto* edit = dynamic_cast<TEdit*>(control); edit && field.Selected) edit->SelectAll();
}

// ---- Table free mark ----------------------------------------------------------------------------

void TcadVendaMercadoF::FlatButton19Click(TObject*)
{
    if (Bloqueado()) return;
    if (suiDBEdit1->Text().trimmed().isEmpty()) return;
    D::MarkTableFree(*BancoDefault, CurrentSale());
    ShowDialog(QStringLiteral("Marcação efetuada com sucesso!"), mtWarning);
    barra();
}
