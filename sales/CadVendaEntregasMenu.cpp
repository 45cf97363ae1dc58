#include "sales/CadVendaEntregasMenu.h"

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "sales/CadVendaEntregasDados.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaLinhasRules.h"
#include "sales/CadVendaTela.h"
#include "sales/SaleLines.h"
#include "sales/cadEntregaVendaitemU.h"
#include "sales/cadEntregasParciaisU.h"
#include "sales/relEntregaVendaitemU.h"

#include <optional>

TCadVendaEntregasMenu::TCadVendaEntregasMenu(QWidget* parent, TDatabase& db, const TCadVendaEntregasUi& ui,
                                             TDataSet& lines, SaleDocument::TLinesDraft* draft, const TDBGrid& grid,
                                             std::function<std::optional<QVariant>()> sale)
    : QObject(parent), TCadVendaEntregasUi(ui), parent_(parent), db_(db), lines_(lines), draft_(draft), grid_(grid),
      sale_(std::move(sale))
{
    mnuEntregas[0]->OnClick = [this](TObject*) { Entrega(); };
    mnuEntregas[1]->OnClick = [this](TObject*) { Desfaz(); };
    mnuEntregas[2]->OnClick = [this](TObject*) { Visualiza(); };
    mnuEntregas[3]->OnClick = [this](TObject*) { Imprime(TRecibo::Item); };
    mnuEntregas[4]->OnClick = [this](TObject*) { Imprime(TRecibo::Venda); };
    mnuEntregas[5]->OnClick = [this](TObject*) { Imprime(TRecibo::Ultima); };
}

void TCadVendaEntregasMenu::AtualizaMenu(bool itemsPage, bool deliver, bool lines)
{
    mnuControleEntrega->SetVisible(itemsPage);
    vcl::SetEnabled(deliver, mnuEntregas[0], mnuEntregas[1]);
    mnuEntregas[2]->SetEnabled(deliver && grid_.SelectedRows().size() <= 1);
    for (int i = 3; i < 6; ++i) mnuEntregas[i]->SetEnabled(lines);
}

QList<QVariant> TCadVendaEntregasMenu::Escolhidas() const
{
    if (!lines_.Active() || lines_.IsEmpty()) return {};
    const std::vector<int> rows = CadVendaLinhasRules::Escolhidas(grid_.SelectedRows());
    if (rows.empty()) return {lines_.FieldByName(QStringLiteral("COD_VENDAITEM"))->Value()};
    return LinhasColuna(&lines_, rows);
}

void TCadVendaEntregasMenu::Entrega()
{
    if (!lines_.Active() || lines_.IsEmpty()) return;
    if (lines_.State() != dsBrowse) lines_.Post();
    const QList<QVariant> keys = Escolhidas();
    auto ask = [this](double left) -> std::optional<SaleLines::TDelivery> {
        TcadEntregaVendaitemF dialog(parent_, &db_);
        dialog.SetAEntregar(left);
        dialog.ShowModal();
        if (!dialog.Salvo) return std::nullopt;
        return SaleLines::TDelivery{dialog.Quantidade, dialog.CodigoFuncionario,
                                    rtl::DateTimeToQDateTime(dialog.DataEntrega), dialog.LocalEntrega};
    };
    if (CadVendaEntregasDados::Entrega(db_, lines_, draft_, sale_().value_or(QVariant()), keys, ask).isEmpty()) return;
    if (CadVendaTela::Pergunta(QStringLiteral("Deseja imprimir um comprovante de entregue?")) == mrYes)
        Imprime(TRecibo::Ultima);
}

void TCadVendaEntregasMenu::Desfaz()
{
    if (!lines_.Active() || lines_.IsEmpty()) return;
    if (CadVendaTela::Pergunta(QStringLiteral("Tem certeza que deseja zerar?")) != mrYes) return;
    if (lines_.State() != dsBrowse) lines_.Post();
    const QList<QVariant> keys = Escolhidas();
    CadVendaEntregasDados::Desfaz(db_, lines_, draft_, sale_().value_or(QVariant()), keys);
}

void TCadVendaEntregasMenu::Visualiza()
{
    if (!lines_.Active() || lines_.IsEmpty()) return;
    if (lines_.State() != dsBrowse) lines_.Post();
    const QVariant document = sale_().value_or(QVariant());
    const QVariant key = lines_.FieldByName(QStringLiteral("COD_VENDAITEM"))->Value();
    {
        TcadEntregasParciaisF list(parent_, &db_);
        list.NotaFiscal = document.toInt();
        list.CodVendaItem = key.toInt();
        vcl::SetVisible(false, list.colOS, list.colEntreguePara);
        list.ShowModal();
    }
    CadVendaEntregasDados::Soma(db_, lines_, draft_, document, key);
}

void TCadVendaEntregasMenu::Imprime(TRecibo kind)
{
    const std::optional<QVariant> sale = sale_();
    if (!sale || !lines_.Active() || lines_.IsEmpty()) return;
    TrelEntregaVendaitemF receipt(&db_);
    QList<QVariant> keys;
    if (kind == TRecibo::Item) keys << lines_.FieldByName(QStringLiteral("COD_VENDAITEM"))->Value();
    else if (kind == TRecibo::Ultima) keys = Escolhidas();
    receipt.Prepara(sale->toInt(), keys, kind == TRecibo::Ultima, kind != TRecibo::Item);
    receipt.ShowPreview();
}
