-- The point of sale's keyboard commands: the station settings they read.

-- "S": the cash drawer key asks for the master password.
ALTER TABLE CAD_ECF ADD ECF_GAVETASENHA VARCHAR(1);
-- The web address printed at the foot of the point of sale's cancellation receipt.
ALTER TABLE EMPRESA ADD EMP_SITECUPOM VARCHAR(60) DEFAULT 'www.mirav.com.br';
