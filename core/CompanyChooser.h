#pragma once
// The company chooser as the main data module opens it while it connects, when the station keeps
// more than one configuration file: declared apart from the chooser's form, so that the data
// module includes none of it.

class TdadosF;

// Shows the chooser on the data module being built; the file picked becomes its ConfigFileName.
void ChooseCompanyFile(TdadosF& dados);
