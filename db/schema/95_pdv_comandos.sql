-- The point of sale's keyboard commands: the station settings they read.

-- "S": the cash drawer key asks for the master password.
ALTER TABLE CAD_ECF ADD ECF_GAVETASENHA VARCHAR(1);
