; A clean source: the window assembles it into an object and a HEX file.
	processor KC628
	org 0
start	goto start
	end
