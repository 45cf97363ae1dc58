// The dealer product screen's machine data sheet and its identified units (chassis, engine
// number, year), kept in CAD_IDENTIFICACAO and written at once in every mode of the product.

#include "catalog/CadProdutosU.h"
#include "catalog/cadIdentificacoesU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace R = CadProdutosRules;

namespace {

struct TDealerSheetItem {
    const char* Caption;
    const char* Field;
};

// In screen order: top to bottom, left to right; the last two are " Outras Especificações ".
const TDealerSheetItem kDealerSheet[TCadProdutosF::kSheetFields] = {
    {"Peso Operacional", "PROD_ESP_PESO_OPERACIONAL"},
    {"Capac. Caçamba", "PROD_ESP_CAP_CACAMBA"},
    {"Capac. Concha Tras.", "PROD_ESP_CAP_CONCHA_TRAS"},
    {"Capac. Concha Diant.", "PROD_ESP_CAP_CONCHA_DT"},
    {"Capac. Levante", "PROD_ESP_CAP_LEVANTE"},
    {"Capac. de Inclinação", "PROD_ESP_CAP_INCLINACAO"},
    {"Capac. Tanque Comb.", "PROD_ESP_CAP_TANQUE_COMB"},
    {"Consumo Médio", "PROD_ESP_CONSUMO_MEDIO"},
    {"Dimensões (C x A x L mm)", "PROD_ESP_DIMENSOES_TRANSP"},
    {"Força Máx. Escav. Braço", "PROD_ESP_FORCA_MAX_ESC_BRACO"},
    {"Força Máx. Escav. Caçamba", "PROD_ESP_FORCA_MAX_ESC_CACAMBA"},
    {"Força Máx. Tração", "PROD_ESP_FORCA_MAX_TRACAO"},
    {"Profund. Máx. Escavação", "PROD_ESP_PROF_MAX_ESC_VERTICAL"},
    {"Alcance Máx. Caçamba", "PROD_ESP_ALCANCE_MAX"},
    {"Distância Máx. Escavac. no Solo", "PROD_ESP_DIST_MAX_ESC_SOLO"},
    {"Veloc. Min. e Max. Desloc.", "PROD_ESP_VEL_DESLOCAMENTO"},
    {"Veloc. do Giro", "PROD_ESP_VEL_GIRO"},
    {"Ângulo Esterçamento", "PROD_ESP_ANGULO_ESTERCAMENTO"},
    {"Sistema de Freios", "PROD_ESP_SIST_FREIOS"},
    {"Sistema de Lubrificação", "PROD_ESP_SIST_LUB_AUTOMATICA"},
    {"Sistema Hidráulico", "PROD_ESP_SIST_HIDRAULICO"},
    {"Transmissão", "PROD_ESP_TRANSMICAO"},
    {"Torque", "PROD_ESP_TORQUE"},
    {"Bombas", "PROD_ESP_BOMBAS"},
    {"Eixos", "PROD_ESP_EIXOS"},
    {"Roletes", "PROD_ESP_ROLETES"},
    {"Rotação (RPM)", "PROD_ESP_ROTACAO"},
    {"Sapatas", "PROD_ESP_SAPATAS"},
    {"Pneus", "PROD_ESP_PNEUS"},
    {"Motor", "PROD_ESP_MOTOR"},
    {"Série", "PROD_ESP_SERIE"},
    {"Potência", "PROD_ESP_POTENCIA"},
    {"Largura Rolo Vibratório", "PROD_ESP_LARG_ROLO_VIBRATORIO"},
    {"Frequência Vibração", "PROD_ESP_FREQ_VIBRACAO"},
    {"Largura Total", "PROD_ESP_LARG_TOTAL"},
    {"Altura Máx. Escavação", "PROD_ESP_ALTURA_MAX_ESCAVACAO"},
    {"Comprimento Lâmina", "PROD_ESP_COMP_LAMINA"},
    {"Comprim. Lança / Braço", "PROD_ESP_COMP_LANCA"},
    {"Comprimento Total", "PROD_ESP_COMP_TOTAL"},
    {"Altura Levante Pino", "PROD_ESP_ALTURA_LEVANTE_PINO"},
    {"Altura Máx. Elevação", "PROD_ESP_ALTURA_MAX_ELEVACAO"},
    {"Altura Máx. Descarga", "PROD_ESP_ALTURA_MAX_DESCARGA"},
    {"Altura Total", "PROD_ESP_ALTURA_TOTAL"},
    {"Cabine", "PROD_ESP_CABINE"},
    {"Modo Refrigeração", "PROD_ESP_MOD_REFRIGERACAO"},
    {"Título:", "PROD_ESP_OPC_TIT"},
    {"Descrição:", "PROD_ESP_OPC_DESC"},
};
constexpr int kDealerSheetItems = TCadProdutosF::kSheetFields - 2;
constexpr int kDealerSheetColumns = 3;

} // namespace

void TCadProdutosF::CreateSheet()
{
    const int rows = (kDealerSheetItems + kDealerSheetColumns - 1) / kDealerSheetColumns;
    for (int i = 0; i < kSheetFields; ++i) {
        QWidget* parent = tsEspecificacoes;
        int left = 0, top = 0, width = 104;
        if (i < kDealerSheetItems) {
            // Rows from top to bottom, left to right.
            left = 10 + (i % kDealerSheetColumns) * 328;
            top = 8 + (i / kDealerSheetColumns) * 34;
        } else {
            if (!gbOutras) {
                gbOutras = new TGroupBox(tsEspecificacoes);
                gbOutras->SetCaption(QStringLiteral(" Outras Especificações "));
                gbOutras->SetBounds(10, 14 + rows * 34, 974, 56);
            }
            parent = gbOutras;
            const bool title = i == kDealerSheetItems;
            left = title ? 8 : 340;
            top = 22;
            width = title ? 250 : 520;
        }
        lblEsp[i] = new TLabel(parent);
        lblEsp[i]->SetCaption(QString::fromUtf8(kDealerSheet[i].Caption));
        lblEsp[i]->SetBounds(left, top + 4, i < kDealerSheetItems ? 216 : 68, 17);
        edtEsp[i] = new TDBEdit(parent);
        edtEsp[i]->SetName(QStringLiteral("edtEsp%1").arg(i + 1));
        edtEsp[i]->SetDataSource(dsClientes);
        edtEsp[i]->SetDataField(QString::fromLatin1(kDealerSheet[i].Field));
        edtEsp[i]->SetBounds(i < kDealerSheetItems ? left + 218 : left + 70, top,
                             i < kDealerSheetItems ? width : width - 70, 23);
    }

    DBGrid1 = new TDBGrid(tsIdentificacoes);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(10, 10, 974, 580);
    DBGrid1->SetDataSource(dsIdentificacoes);
    DBGrid1->AddColumn(QStringLiteral("IDENTIFICACAO_CHASSIS"), QStringLiteral("Chassis"), 240)->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("IDENTIFICACAO_NR_MOTOR"), QStringLiteral("Nº Motor"), 220)->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("IDENTIFICACAO_ANO"), QStringLiteral("Ano Fab/Mod"), 110);
    DBGrid1->AddColumn(QStringLiteral("IDENTIFICACAO_OBS"), QStringLiteral("Observações"), 380);
    PopupMenu1 = new TPopupMenu(DBGrid1);
    mnuIncluir = PopupMenu1->Add(QStringLiteral("&Incluir"));
    mnuAlterar = PopupMenu1->Add(QStringLiteral("&Alterar"));
    mnuExcluir = PopupMenu1->Add(QStringLiteral("&Excluir"));
    DBGrid1->SetPopupMenu(PopupMenu1);
}

void TCadProdutosF::WireSheet()
{
    // Enter stays in a field of the data sheet.
    for (TDBEdit* e : edtEsp) {
        e->OnEnter = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = true;
        };
        e->OnExit = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = false;
        };
    }
    PopupMenu1->OnPopup = [this](TObject* s) { PopupMenu1Popup(s); };
    mnuIncluir->OnClick = [this](TObject* s) { mnuIncluirClick(s); };
    mnuAlterar->OnClick = [this](TObject* s) { mnuAlterarClick(s); };
    mnuExcluir->OnClick = [this](TObject* s) { mnuExcluirClick(s); };
}

void TCadProdutosF::ReopenIdentifications()
{
    const int key = ShownKey();
    if (tbIdentificacoes->Active() && (tbIdentificacoes->State() == dsEdit || tbIdentificacoes->State() == dsInsert))
        tbIdentificacoes->Post();
    tbIdentificacoes->Close();
    tbIdentificacoes->SetFilter(QStringLiteral("COD_PRODUTO = %1").arg(key));
    tbIdentificacoes->Open();
}

void TCadProdutosF::PopupMenu1Popup(TObject*)
{
    const bool product = ShownKey() > 0;
    const bool rows = product && tbIdentificacoes->Active() && !tbIdentificacoes->IsEmpty();
    mnuIncluir->SetEnabled(product);
    mnuAlterar->SetEnabled(rows);
    mnuExcluir->SetEnabled(rows);
}

namespace {

void RunIdentificationDialog(TCadProdutosF& form)
{
    {
        TcadIdentificacoesF dialog(&form, form.dsIdentificacoes, form.ShownKey(), form.Database());
        dialog.ShowModal();
    }
    // Closed by its window button: the pending row is discarded.
    TTable* units = form.tbIdentificacoes;
    if (units->State() == dsEdit || units->State() == dsInsert) units->Cancel();
}

} // namespace

void TCadProdutosF::mnuIncluirClick(TObject*)
{
    if (ShownKey() <= 0) return;
    if (!tbIdentificacoes->Active()) ReopenIdentifications();
    tbIdentificacoes->Append();
    RunIdentificationDialog(*this);
}

void TCadProdutosF::mnuAlterarClick(TObject*)
{
    if (ShownKey() <= 0 || !tbIdentificacoes->Active() || tbIdentificacoes->IsEmpty()) return;
    tbIdentificacoes->Edit();
    RunIdentificationDialog(*this);
}

void TCadProdutosF::mnuExcluirClick(TObject*)
{
    if (!tbIdentificacoes->Active() || tbIdentificacoes->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}, QString(),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    tbIdentificacoes->Delete();
}
