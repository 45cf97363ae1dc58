#include "consoles/browser/PesqVendaPintura.h"

#include "platform/data/DB.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

#include <array>
#include <memory>

namespace PesqVendaPintura {

using namespace PesqVendaRules;

void Liga(TDBGrid& grid, TDataSet& dados, std::function<TPintura()> pintura, std::function<QString()> boRecebida)
{
    struct TEstado {
        TCoresGrade Cores;
        std::array<TField*, QtdeCamposCor> Campos{}; // the rules' fields in the result, found once a paint
    };
    auto estado = std::make_shared<TEstado>();
    grid.SetDefaultDrawing(false);
    grid.OnBeginPaint = [estado, pintura = std::move(pintura), &dados](TObject*) {
        estado->Cores.Inicia(pintura());
        for (size_t i = 0; i < estado->Campos.size(); ++i)
            estado->Campos[i] = dados.Active() ? dados.FindField(QLatin1String(CamposCor()[i])) : nullptr;
    };
    grid.OnDrawColumnCell = [estado, boRecebida = std::move(boRecebida), &grid,
                             &dados](TObject*, const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
        TCanvas* canvas = grid.Canvas();
        if (canvas && column) {
            const TCorCelula c = estado->Cores.Cor(
                dados.RecNo(), column->FieldName(), (state & gdSelected) || (state & gdFocused),
                [&] {
                    return LinhaCorPorIndice([&](int i) {
                        TField* f = estado->Campos[size_t(i)];
                        return f ? f->AsVariant() : QVariant();
                    });
                },
                boRecebida);
            canvas->Brush().SetColor(TColor(c.Fundo));
            canvas->Font().SetColor(TColor(c.Fonte));
            canvas->Font().SetStyle(c.Riscado ? fsStrikeOut : 0);
        }
        grid.DefaultDrawColumnCell(rect, dataCol, column, state);
    };
}

} // namespace PesqVendaPintura
