// Cost per stereo frame of the step delay.
